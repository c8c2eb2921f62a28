# `./x package`: one Debian package of the whole suite, made by CPack from the install
# rules. Its dependencies are found by dpkg-shlibdeps from the installed programs and the
# extension library.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME filetools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hex editor, record viewer, compare and merge tool and file converters")
# CPack puts the summary on the Description line and these lines below it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Desktop tools that treat files as bytes, records or lines:\n"
       "octiva, a multi-document hex editor, tabrix, a viewer and analyser for files\n"
       "of fixed-length records, twincal, a side-by-side compare and merge tool with\n"
       "its line-difference engine, joinder, a file manager action that concatenates\n"
       "the selected files (run by the filetools-shell host), and newlar, a console\n"
       "converter from LF to CR LF line ends.")
set(FILETOOLS_PACKAGE_MAINTAINER "The file tools developers <filetools@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FILETOOLS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
