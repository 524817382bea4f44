# Shared by scripts/run and scripts/test: the Debian packages the project needs,
# installed only when missing, and the CMake configure and build steps.

KBC_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KBC_PACKAGES=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  acl # setfacl, for the test that a save keeps a file's ACL
)

kbc_install_missing() {
  local missing=() pkg
  for pkg in "${KBC_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kbc_build DIR [CMAKE OPTIONS...]: configure once, then build incrementally.
kbc_build() {
  local dir=$1
  shift
  cmake -S "$KBC_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
