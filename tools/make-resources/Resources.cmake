# The toolbar and tab icons come from the Tango icon theme (public domain; Debian package
# tango-icon-theme), copied under the names the program asks for. The other pictures of the
# resources folder are drawn by make-resources.sh and kept in resources/.
set(ZAV_TANGO_DIR /usr/share/icons/Tango CACHE PATH "Folder of the Tango icon theme")

set(zav_tango_icons
  # name in resources/icons       size/context/Tango name
  "lock.png                       32x32/actions/system-lock-screen.png"
  "tab_clients.png                32x32/apps/system-users.png"
  "tab_suppliers.png              32x32/places/network-server.png"
  "tab_books.png                  32x32/categories/applications-office.png"
  "tab_purchase_orders.png        32x32/mimetypes/x-office-spreadsheet.png"
  "tab_deliveries.png             32x32/mimetypes/package-x-generic.png"
  "tab_researches.png             32x32/actions/system-search.png"
  "tab_client_orders.png          32x32/mimetypes/x-office-address-book.png"
  "print.png                      24x24/actions/document-print.png"
  "cut.png                        24x24/actions/edit-cut.png"
  "copy.png                       24x24/actions/edit-copy.png"
  "paste.png                      24x24/actions/edit-paste.png"
  "new.png                        24x24/actions/document-new.png"
  "delete.png                     24x24/actions/edit-delete.png"
  "reload.png                     24x24/actions/view-refresh.png"
  "add_stock_order.png            24x24/actions/list-add.png"
  "stock_order.png                24x24/mimetypes/x-office-spreadsheet.png"
  "new_delivery.png               24x24/mimetypes/package-x-generic.png"
  "add_client_order.png           24x24/actions/contact-new.png"
  "client_order.png               24x24/mimetypes/x-office-address-book.png"
  "new_book_research.png          24x24/actions/system-search.png"
  "open_web_order.png             24x24/apps/internet-web-browser.png"
  "transaction.png                24x24/apps/accessories-calculator.png")

# The function below names this folder again: variables do not reach other folders.
set(zav_icons_root ${CMAKE_BINARY_DIR}/generated-resources)
set(zav_icon_outputs)
foreach(entry IN LISTS zav_tango_icons)
  string(REGEX MATCHALL "[^ ]+" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 source)
  if(NOT EXISTS ${ZAV_TANGO_DIR}/${source})
    message(FATAL_ERROR "Icon ${ZAV_TANGO_DIR}/${source} is missing: install tango-icon-theme (scripts/install-deps)")
  endif()
  add_custom_command(OUTPUT ${zav_icons_root}/icons/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZAV_TANGO_DIR}/${source} ${zav_icons_root}/icons/${name}
    DEPENDS ${ZAV_TANGO_DIR}/${source} VERBATIM)
  list(APPEND zav_icon_outputs ${zav_icons_root}/icons/${name})
endforeach()
add_custom_target(zav-icons DEPENDS ${zav_icon_outputs})

# zav_copy_resources(TARGET): puts the resources folder beside the target's program, as the
# program looks for it when run from the build tree. Programs that share a folder share one copy
# step: several steps copying into one folder at once, as a parallel build runs them, trip over
# each other's files.
function(zav_copy_resources target)
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  string(MAKE_C_IDENTIFIER "zav-resources-${folder}" step)
  if(NOT TARGET ${step})
    add_custom_target(${step}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${CMAKE_CURRENT_BINARY_DIR}/resources
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/generated-resources
              ${CMAKE_CURRENT_BINARY_DIR}/resources
      VERBATIM)
    add_dependencies(${step} zav-icons)
  endif()
  add_dependencies(${target} ${step})
endfunction()
