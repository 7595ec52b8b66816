# A desktop installation under the prefix (/usr), for the Debian package made
# by scripts/package, in the install component "system":
#
#   bin/velmira, bin/velmira-cli
#   share/velmira/Guida.pdf, share/velmira/unins000.dll   the guide and the
#                      first-access password store each user's data folder
#                      is seeded from (the programs look for ../share/velmira
#                      beside their bin folder)
#   share/applications/<id>.desktop                     the menu entry
#   share/icons/hicolor/scalable/apps/<id>.svg          its icon
#   share/metainfo/<id>.metainfo.xml                    for software centres
#   share/man/man1/velmira-cli.1.gz                     from velmira-cli's help
#   share/doc/velmira/copyright
#
# The portable folder (`cmake --install build --prefix FOLDER`) keeps its own
# rules, in the default component.

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(VELMIRA_DESKTOP_EXEC "velmira")
else()
    set(VELMIRA_DESKTOP_EXEC "${CMAKE_INSTALL_PREFIX}/bin/velmira")
endif()
# The release date honours SOURCE_DATE_EPOCH, for reproducible packages.
string(TIMESTAMP VELMIRA_RELEASE_DATE "%Y-%m-%d" UTC)

set(linux ${PROJECT_SOURCE_DIR}/resources/linux)
configure_file(${linux}/velmira.desktop.in ${CMAKE_BINARY_DIR}/linux/${VELMIRA_APP_ID}.desktop @ONLY)
configure_file(${linux}/velmira.metainfo.xml.in ${CMAKE_BINARY_DIR}/linux/${VELMIRA_APP_ID}.metainfo.xml @ONLY)

# The manual page, made from the built velmira-cli's help.
set(manpage ${CMAKE_BINARY_DIR}/man/velmira-cli.1)
add_custom_command(OUTPUT ${manpage}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "'${PROJECT_SOURCE_DIR}/resources/man/make-manpage.sh' '$<TARGET_FILE:velmira-cli>' \
                   '${PROJECT_VERSION}' '${VELMIRA_RELEASE_DATE}' > '${manpage}' && gzip -9nf '${manpage}'"
    DEPENDS velmira-cli ${PROJECT_SOURCE_DIR}/resources/man/make-manpage.sh
    COMMENT "velmira-cli.1"
    VERBATIM)
add_custom_target(velmira_manpage ALL DEPENDS ${manpage}.gz)

install(TARGETS velmira velmira-cli RUNTIME DESTINATION bin COMPONENT system)
install(FILES ${PROJECT_SOURCE_DIR}/resources/app/unins000.dll ${VELMIRA_PROGRAM_DIR}/Guida.pdf
        DESTINATION share/velmira COMPONENT system)
install(FILES ${CMAKE_BINARY_DIR}/linux/${VELMIRA_APP_ID}.desktop DESTINATION share/applications COMPONENT system)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/velmira.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${VELMIRA_APP_ID}.svg COMPONENT system)
install(FILES ${CMAKE_BINARY_DIR}/linux/${VELMIRA_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT system)
install(FILES ${manpage}.gz DESTINATION share/man/man1 COMPONENT system)
install(FILES ${linux}/copyright DESTINATION share/doc/velmira COMPONENT system)
