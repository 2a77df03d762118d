#!/usr/bin/env bash
# Proves that the suite passes on a new machine: makes a new Debian 12 (bookworm) root with
# debootstrap (minbase) from the Debian archive this machine's apt reads, puts a clean clone of the
# repository at COMMIT (this repository's HEAD by default) in it as /work/main, with a copy of
# ../shared beside it as CI has, and runs ./test.sh there as root in a chroot, with /proc, /sys,
# /dev (and /dev/pts, a /dev/shm of its own), a /tmp of its own and resolv.conf. The mounts are
# made in a private mount namespace, its processes in a pid namespace of their own: all of it
# vanishes with the script, even when the script is killed. The root is made under
# $VELLUMO_FRESH_MACHINE_DIR (/var/tmp) and removed afterwards, unless --keep. Prints how long
# each phase took; exits with test.sh's status. Needs root. Not part of ./test.sh.
#   scripts/fresh_machine.sh [--keep] [COMMIT] [-- TEST_SH_ARGUMENTS...]
#   scripts/fresh_machine.sh -- windows      the new machine runs ./test.sh windows alone
set -euo pipefail
script=$(realpath "$0")
repo=$(cd "$(dirname "$script")/.." && pwd)
suite=bookworm

took() {
  local seconds=$((SECONDS - $1))
  printf '%dm %02ds' $((seconds / 60)) $((seconds % 60))
}

# "URI SUITE COMPONENTS..." for each of this machine's Debian sources of binary packages: the
# deb822 files in sources.list.d and the one-line sources.list.
host_sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk '
      function flush(  i, j) {
        if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print uri[i], suite[j], components
        types = ""; enabled = ""; components = ""; nu = 0; ns = 0
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { key = tolower($1); $1 = ""; sub(/^[ \t]+/, "") }
      key == "types:" { types = $0 }
      key == "enabled:" { enabled = $1 }
      key == "uris:" { nu = split($0, uri) }
      key == "suites:" { ns = split($0, suite) }
      key == "components:" { components = $0 }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk '$1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
      line = $i; for (j = i + 1; j <= NF; j++) line = line " " $j; print line
    }' "$file"
  done
}

# Inside the namespaces: the root, its sources, the clone, the mounts, and test.sh in a chroot.
#   in_namespaces ROOT MIRROR COMMIT [TEST_SH_ARGUMENTS...]
in_namespaces() {
  local root=$1 mirror=$2 commit=$3 start
  shift 3
  local include=()
  # apt reaches an https archive only with the certificates.
  [[ $mirror == https:* ]] && include=(--include=ca-certificates)
  start=$SECONDS
  debootstrap --variant=minbase "${include[@]}" "$suite" "$root" "$mirror"
  echo "fresh_machine: debootstrap took $(took "$start")"

  # apt as this machine's: its Debian sources (the release, its updates and security), and its
  # settings for reaching them (a snapshot archive's Release is read past its Valid-Until date).
  host_sources | awk -v suite="$suite" '$2 ~ "^" suite "(-updates|-security)?$" { print "deb " $0 }' \
    >"$root/etc/apt/sources.list"
  rm -f "$root"/etc/apt/sources.list.d/*
  apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy)' \
    >"$root/etc/apt/apt.conf.d/99fresh-machine" || true
  # No init runs here: no package's install starts a service (as in a container image).
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  cp -L /etc/resolv.conf /etc/hosts "$root/etc/"

  # The work tree as CI lays it: a clean clone, shared/ beside it.
  mkdir -p "$root/work"
  git clone --quiet --no-hardlinks "$repo" "$root/work/main"
  git -C "$root/work/main" checkout --quiet --detach "$commit"
  [[ -d $repo/../shared ]] && cp -a "$repo/../shared" "$root/work/shared"

  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmp "$root/tmp"

  local environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                     LANG="${LANG:-C.UTF-8}" TERM="${TERM:-dumb}")
  [[ -n ${CI:-} ]] && environment+=(CI="$CI")
  [[ -n ${FUZZ_SECONDS:-} ]] && environment+=(FUZZ_SECONDS="$FUZZ_SECONDS")
  echo "fresh_machine: ./test.sh $* at $commit, in $root"
  start=$SECONDS
  local status=0
  chroot "$root" /usr/bin/env -i "${environment[@]}" \
    /bin/bash -c 'cd /work/main && exec ./test.sh "$@"' test.sh "$@" </dev/null || status=$?
  echo "fresh_machine: test.sh took $(took "$start"), exit status $status"
  return "$status"
}

if [[ ${1:-} == --in-namespaces ]]; then
  shift
  in_namespaces "$@"
  exit
fi

keep=no
commit=HEAD
test_args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --keep) keep=yes ;;
    --) shift; test_args=("$@"); break ;;
    -h|--help) sed -n '2,/^set -euo/{/^#/s/^# \{0,1\}//p}' "$script"; exit 0 ;;
    -*) sed -n '2,/^set -euo/{/^#/s/^# \{0,1\}//p}' "$script" >&2; exit 2 ;;
    *) commit=$1 ;;
  esac
  shift
done
[[ $(id -u) -eq 0 ]] || { echo "fresh_machine.sh: needs root (debootstrap, mounts, chroot)" >&2; exit 1; }
commit=$(git -C "$repo" rev-parse --verify --quiet "$commit^{commit}") ||
  { echo "fresh_machine.sh: no commit $commit in $repo" >&2; exit 2; }
mirror=$(host_sources | awk -v suite="$suite" '$2 == suite { print $1; exit }')
[[ -n $mirror ]] || { echo "fresh_machine.sh: this machine's apt has no source for $suite" >&2; exit 1; }
source "$repo/scripts/ensure_packages.sh"
VELLUMO_PACKAGES=()
vellumo_ensure_packages debootstrap

parent=${VELLUMO_FRESH_MACHINE_DIR:-/var/tmp}
mkdir -p "$parent"
root=$(mktemp -d "$parent/vellumo-fresh-machine.XXXXXX")
chmod 755 "$root"
inner=
clean_up() {
  # The namespaces' processes all end with their first; their mounts were never seen out here.
  if [[ -n $inner ]]; then kill -KILL "$inner" 2>/dev/null || true; wait "$inner" 2>/dev/null || true; fi
  if [[ $keep == yes ]]; then
    echo "fresh_machine: the root is kept in $root"
  elif grep -qF " $root/" /proc/self/mountinfo; then
    echo "fresh_machine: something is still mounted in $root: left as it is" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap clean_up EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
echo "fresh_machine: Debian $suite from $mirror in $root"
total=$SECONDS
# unshare ends with this script (the parent-death signal), and the namespaces with unshare.
setpriv --pdeathsig KILL -- unshare --mount --propagation private --pid --fork --kill-child -- \
  "$BASH" "$script" --in-namespaces "$root" "$mirror" "$commit" "${test_args[@]}" &
inner=$!
status=0
wait "$inner" || status=$?
inner=
echo "fresh_machine: $(took "$total") in all, exit status $status"
exit "$status"
