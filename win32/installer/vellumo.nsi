; Vellumo's installer: for the user alone, without administrator rights (into
; %LOCALAPPDATA%\Programs\Vellumo), with a Start-menu entry, "Open with" for recordings and lesson
; texts, and an uninstaller in Windows' list of programs. The uninstaller leaves the learner's
; settings, dictation, takes and caches unless asked to remove them too.
;   makensis -DSTAGING=DIR -DICON=vellumo.ico -DOUT=SETUP.exe -DVERSION=X.Y.Z vellumo.nsi
; STAGING holds Vellumo.exe, speech/ and demo/.
; A 64-bit installer for a 64-bit program (and for wine prefixes without 32-bit support).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PROGID "Vellumo.Lesson"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellumo"

Name "Vellumo"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Vellumo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Vellumo"
VIAddVersionKey /LANG=0 "FileDescription" "Vellumo setup"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Vellumo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Vellumo.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

; What "Open with" offers Vellumo for: the recordings it plays and lesson texts.
!macro ForEachType DO
  !insertmacro ${DO} ".mp3"
  !insertmacro ${DO} ".m4a"
  !insertmacro ${DO} ".aac"
  !insertmacro ${DO} ".ogg"
  !insertmacro ${DO} ".opus"
  !insertmacro ${DO} ".wav"
  !insertmacro ${DO} ".flac"
  !insertmacro ${DO} ".wma"
  !insertmacro ${DO} ".lrc"
!macroend
!macro OfferType EXT
  WriteRegStr HKCU "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\Applications\Vellumo.exe\SupportedTypes" "${EXT}" ""
!macroend
!macro WithdrawType EXT
  DeleteRegValue HKCU "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\${EXT}\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\${EXT}"
!macroend

Section "Vellumo"
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGING}\Vellumo.exe"
  File /r "${STAGING}\speech"
  File /r "${STAGING}\demo"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vellumo.lnk" "$INSTDIR\Vellumo.exe"

  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Vellumo lesson"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\Vellumo.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\Vellumo.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\Applications\Vellumo.exe\shell\open\command" "" '"$INSTDIR\Vellumo.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\Applications\Vellumo.exe" "FriendlyAppName" "Vellumo"
  !insertmacro ForEachType OfferType
  ; Explorer reads the associations again.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vellumo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vellumo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vellumo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "un.Vellumo"
  SectionIn RO
  ; The program's folder goes last: gone, the uninstaller is done.
  Delete "$SMPROGRAMS\Vellumo.lnk"
  !insertmacro ForEachType WithdrawType
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegKey HKCU "Software\Classes\Applications\Vellumo.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  Delete "$INSTDIR\Vellumo.exe"
  RMDir /r "$INSTDIR\speech"
  RMDir /r "$INSTDIR\demo"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

; Off unless ticked: the learner's settings, dictation, takes and the program's caches.
Section /o "un.学习记录（设置、听写、跟读录音、缓存）"
  RMDir /r "$APPDATA\Vellumo"
  RMDir /r "$LOCALAPPDATA\Vellumo"
SectionEnd
