# Wine for the Windows builds' tests, in a prefix of the build's own (never the user's ~/.wine):
# quiet, no desktop integration, made on first use. Sourced by test.sh and the Windows scripts.
#   vellumo_wine_env BUILD_DIR
vellumo_wine_env() {
  export WINEPREFIX="$PWD/$1/wine-prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
  fi
}
