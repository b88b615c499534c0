# The Debian package (scripts/package, or cpack in a build folder): what `cmake --install`
# installs, with the documents Debian asks of every package, the program stripped and the
# dependencies read from the libraries the program links.

include(GNUInstallDirs)
set(zav_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zav-tallydesk)

# The changelog's newest entry names the version being packaged: a new version needs its entry.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog zav_changelog_top LIMIT_COUNT 1)
if(NOT zav_changelog_top MATCHES "^zav-tallydesk \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not for version ${PROJECT_VERSION}: "
                      "${zav_changelog_top}")
endif()

# Debian's documents are compressed without a name or a time stamp, so that the same sources
# give the same package.
set(zav_packaging_outputs)
foreach(document changelog zav-tallydesk.1)
  set(output ${CMAKE_BINARY_DIR}/packaging/${document}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${CMAKE_SOURCE_DIR}/packaging/${document} ${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${document} VERBATIM)
  list(APPEND zav_packaging_outputs ${output})
endforeach()
add_custom_target(zav-packaging-documents ALL DEPENDS ${zav_packaging_outputs})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${zav_doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/packaging/zav-tallydesk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME zav-tallydesk)
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_CONTACT "Quillmere <tallydesk@quillmere.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop management program of an independent bookshop")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ZAV Tallydesk is what the staff of an independent bookshop use at the\n"
    "counter and in the back office. It keeps the catalogue of books with\n"
    "their authors, publishers and categories, and the shop's clients and\n"
    "suppliers. It takes client orders and groups the pending lines into\n"
    "purchase orders sent to suppliers by fax, e-mail or file; checks in\n"
    "deliveries, holding the books clients ordered and printing their labels;\n"
    "sells at the till with receipts, invoices and the day's totals; keeps\n"
    "researches, web orders and the histories of sales, orders and\n"
    "deliveries; and e-mails clients and suppliers from templates.\n"
    "\n"
    "Every station of the shop works on one MariaDB or MySQL server.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
