# `cmake --install build [--prefix DIR]`: the program in bin/, its data in
# share/luckyreels/ (assets/ and packages/, where an installed program looks
# first: <folder of the program>/../share/luckyreels), the desktop entry, the
# icon and the man page. The folders are fixed, not GNUInstallDirs: the
# program finds its data from bin/ at ../share/luckyreels.
set(LR_INSTALL_DATA share/luckyreels)

install(TARGETS luckyreels RUNTIME DESTINATION bin)

# The whole assets folder but the icon: the scene and data assets name
# pictures of the package's sources before the built package is mounted.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${LR_INSTALL_DATA}/assets
    PATTERN .gitkeep EXCLUDE
    PATTERN Icons EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/packages/DefaultPackage DESTINATION ${LR_INSTALL_DATA}/packages)

install(FILES ${PROJECT_SOURCE_DIR}/share/luckyreels.desktop DESTINATION share/applications)

configure_file(${PROJECT_SOURCE_DIR}/share/luckyreels.6.in ${CMAKE_BINARY_DIR}/share/luckyreels.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/luckyreels.6 DESTINATION share/man/man6)

# The icon, once it is drawn: in the hicolor theme at its own size when it is
# square, else among the pixmaps. Either way the desktop entry names it "luckyreels".
file(GLOB LR_ICON CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/Icons/luckyreels.png)
if(LR_ICON)
    file(READ ${LR_ICON} LR_ICON_HEADER OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${LR_ICON_HEADER}" 0 8 LR_ICON_WIDTH)
    string(SUBSTRING "${LR_ICON_HEADER}" 8 8 LR_ICON_HEIGHT)
    math(EXPR LR_ICON_WIDTH "0x${LR_ICON_WIDTH}")
    math(EXPR LR_ICON_HEIGHT "0x${LR_ICON_HEIGHT}")
    if(LR_ICON_WIDTH EQUAL LR_ICON_HEIGHT AND LR_ICON_WIDTH GREATER 0)
        install(FILES ${LR_ICON} DESTINATION share/icons/hicolor/${LR_ICON_WIDTH}x${LR_ICON_HEIGHT}/apps)
    else()
        install(FILES ${LR_ICON} DESTINATION share/pixmaps)
    endif()
endif()

if(LR_BUILD_TESTS)
    # Installs into the build tree and plays the installed program from another folder.
    add_test(NAME install.runs-from-prefix
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/InstallTest.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/install-test ${PROJECT_VERSION})
    set_tests_properties(install.runs-from-prefix PROPERTIES TIMEOUT 300 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
