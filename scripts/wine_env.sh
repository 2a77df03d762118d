# Wine for the Windows builds' tests, in a prefix of the build's own (never the user's ~/.wine):
# quiet, no desktop integration, made on first use. Sourced by test.sh and the Windows scripts.
#   vellumo_wine_env BUILD_DIR

# The Windows build's tests decode recordings that ffmpeg and lame encode as the tests are built
# (the click recordings, the lesson as an M4A).
source "$(dirname "${BASH_SOURCE[0]}")/ensure_packages.sh"
vellumo_ensure_packages ffmpeg lame

vellumo_wine_env() {
  export WINEPREFIX="$PWD/$1/wine-prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
  fi
  # One server for the whole run, started before any program: programs that start at once would
  # otherwise race to start it (and one may find it going away). `wineserver -k` ends it.
  wineserver -p </dev/null >/dev/null 2>&1
}

# What Vellumo.exe needs of wine besides: a sound device that takes everything (ALSA's "null",
# through a configuration file of the build's own) and Chinese fonts for 宋体.
vellumo_wine_desktop() {
  local conf="$PWD/$1/alsa-null.conf"
  printf '%s\n' 'pcm.!default { type null }' 'ctl.!default { type hw card 0 }' >"$conf"
  export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$conf"
  # A program that crashes prints its backtrace and ends, rather than waiting at wine's crash
  # dialog for a click that never comes.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  local key='HKCU\Software\Wine\Fonts\Replacements'
  for font in SimSun 宋体 NSimSun "MS Shell Dlg" "MS Shell Dlg 2" Tahoma; do
    wine reg add "$key" /v "$font" /t REG_SZ /d "WenQuanYi Zen Hei" /f >/dev/null 2>&1
  done
}
