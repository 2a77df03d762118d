# Installs the Debian packages Vellumo needs to build, test and run, but only those missing.
# Sourced by run.sh and test.sh.

VELLUMO_PACKAGES=(
  build-essential cmake pkg-config python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins libgl-dev zlib1g-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
  gstreamer1.0-libav qt6-image-formats-plugins qt6-translations-l10n
  fonts-wqy-zenhei
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
  libboost-dev libsqlite3-dev libsodium-dev libssl-dev
  xvfb openbox x11-utils
)

vellumo_ensure_packages() {
  local missing=() package
  for package in "${VELLUMO_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}"
  local run_as_root=()
  [[ $(id -u) -eq 0 ]] || run_as_root=(sudo)
  "${run_as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
