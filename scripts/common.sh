# Shared by the scripts: the Debian packages the project needs, installed only when
# missing, and the CMake configure and build steps.

KBC_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What building and running the two programs needs.
KBC_BUILD_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqscintilla2-qt6-dev libzip-dev libxml2-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n # lupdate, lrelease and their CMake; Qt's own dialogs translated
  libqt6sql6-sqlite # the inbox's journal: Qt SQL's SQLite driver, loaded at run time
  libsystemd-dev # the inbox's sd_notify, for its systemd units
)
# What the tests, the benchmarks and the install check need on top.
KBC_TEST_PACKAGES=(
  libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  desktop-file-utils appstream libxml2-utils man-db bash-completion
  acl # setfacl, for the test that a save keeps a file's ACL
  dbus at-spi2-core python3-pyatspi # scripts/bench-screen-reader: the AT-SPI bus and a listener on it
  passwd # useradd and userdel, for the local users of the shared-folder tests
  imagemagick # import, to look at the window on the virtual display
)
# The second compiler, whose warnings differ from GCC's, and which builds the fuzzers.
KBC_CLANG_PACKAGES=(clang)
# What scripts/package needs on top: dpkg-shlibdeps, and file, with which CPack finds the
# programs to hand it.
KBC_PACKAGING_PACKAGES=(dpkg-dev file)

kbc_is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# kbc_install_missing PACKAGE...
kbc_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    kbc_is_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kbc_configure DIR [CMAKE OPTIONS...]: configure once; later runs apply only what changed.
# The benchmarks are built where Google Benchmark is installed (the options given can
# still say otherwise).
kbc_configure() {
  local dir=$1
  shift
  local benchmarks=OFF
  kbc_is_installed libbenchmark-dev && benchmarks=ON
  cmake -S "$KBC_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKBC_BENCHMARKS=$benchmarks "$@" >/dev/null
}

# kbc_build DIR [CMAKE OPTIONS...]: configure, then build everything incrementally.
kbc_build() {
  kbc_configure "$@"
  cmake --build "$1" --parallel "$(nproc)"
}
