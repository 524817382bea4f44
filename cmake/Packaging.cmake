# `cpack -G DEB` in a build folder makes a Debian package of what `cmake --install` installs
# (scripts/package builds it). dpkg-shlibdeps (dpkg-dev) works out the library dependencies.
set(CPACK_PACKAGE_NAME ${KBC_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Kestrelbrookline Converter developers")
set(CPACK_PACKAGE_CONTACT "Kestrelbrookline Converter maintainers <maintainers@kestrelbrookline.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kestrelbrookline.org/converter/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and command-line tool for SWIFT MT940 bank statements")
set(CPACK_PACKAGE_DESCRIPTION "\
Kestrelbrookline Converter prepares bank statement files (SWIFT MT940 style)
for an import that accepts nothing but the exact form it expects: Format text
turns bare LF line ends into CR LF, and Add Zeros fills the account (:25:) and
statement number (:28:) values with leading zeros to ten digits. Nothing else
in a file is touched, the file keeps its encoding, and a save either writes
the whole file or leaves the old one untouched.

The package holds the desktop editor, kestrelbrookline-converter, the
command-line tool kestrelbrookline-batch for scripts and scheduled jobs, and
kestrelbrookline-inbox, which converts the bank's files as they arrive in a
folder, exactly once, checked and recorded in a journal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's icons are SVG files, drawn by Qt's SVG icon plugin: loaded at run time, so
# dpkg-shlibdeps cannot see it. Qt's own translations put its dialogs in the user's language.
# The inbox's journal is SQLite through Qt SQL's driver plugin, loaded at run time too, as
# is libzip, opened when a ZIP file is first read.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, libqt6sql6-sqlite, ${KBC_LIBZIP_PACKAGE}")

include(CPack)
