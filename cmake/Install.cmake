# `cmake --install build [--prefix DIR]`: the program in bin/ (LR_BIN_DIR), its
# data in share/luckyreels/ (LR_DATA_DIR; assets/ and packages/), the desktop
# entry, the icons, the AppStream file, the man page, LICENSE and CREDITS.
# Without LR_DATA_DIR the program finds its data from its own folder at
# ../share/luckyreels, so bin/ and share/luckyreels/ go together.
if(LR_DATA_DIR)
    set(LR_INSTALL_DATA ${LR_DATA_DIR})
else()
    set(LR_INSTALL_DATA share/luckyreels)
endif()

install(TARGETS luckyreels RUNTIME DESTINATION ${LR_BIN_DIR})

# The whole assets folder but the icon sizes of the theme and the package's sources:
# the pictures the scene and data assets name under DefaultPackage/ are read from the
# built package, installed once. The window takes its icon from Icons/luckyreels.png.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${LR_INSTALL_DATA}/assets
    PATTERN .gitkeep EXCLUDE
    PATTERN DefaultPackage EXCLUDE
    REGEX "Icons/luckyreels-[0-9]+\\.png$" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/packages/DefaultPackage DESTINATION ${LR_INSTALL_DATA}/packages)
install(DIRECTORY ${CMAKE_BINARY_DIR}/packages/Locale DESTINATION ${LR_INSTALL_DATA}/packages)

install(FILES ${PROJECT_SOURCE_DIR}/share/luckyreels.desktop DESTINATION share/applications)

# The man page names the folders of this install.
cmake_path(ABSOLUTE_PATH LR_INSTALL_DATA BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE LR_MAN_DATA_DIR)
set(LR_MAN_DOC_DIR ${CMAKE_INSTALL_PREFIX}/share/doc/luckyreels)
configure_file(${PROJECT_SOURCE_DIR}/share/luckyreels.6.in ${CMAKE_BINARY_DIR}/share/luckyreels.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/luckyreels.6 DESTINATION share/man/man6)

# The icons artgen paints, one per size of the hicolor theme (luckyreels.png is the
# 256 px one); the desktop entry and the AppStream file name them "luckyreels".
foreach(size IN ITEMS 16 32 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/Icons/luckyreels-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME luckyreels.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icons/luckyreels.png DESTINATION share/icons/hicolor/256x256/apps)

# The AppStream id is the project's address turned round (https://luckyreels.example.org
# gives org.example.luckyreels), as software centres expect.
string(REGEX REPLACE "^https?://([^/]+).*$" "\\1" LR_HOST "${PROJECT_HOMEPAGE_URL}")
string(REPLACE "." ";" LR_HOST_PARTS "${LR_HOST}")
list(REVERSE LR_HOST_PARTS)
list(JOIN LR_HOST_PARTS "." LR_APPSTREAM_ID)
set(LR_BUGTRACKER_URL ${PROJECT_HOMEPAGE_URL}/issues)
set(LR_VCS_URL ${PROJECT_HOMEPAGE_URL}/source)
set(LR_SCREENSHOT_URL ${PROJECT_HOMEPAGE_URL}/screenshots)
configure_file(${PROJECT_SOURCE_DIR}/share/luckyreels.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/share/${LR_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/${LR_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CREDITS ${PROJECT_SOURCE_DIR}/README.md
    DESTINATION share/doc/luckyreels)

if(LR_BUILD_TESTS)
    # Installs into the build tree and plays the installed program from another folder.
    add_test(NAME install.runs-from-prefix
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/InstallTest.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/install-test ${PROJECT_VERSION})
    set_tests_properties(install.runs-from-prefix PROPERTIES TIMEOUT 300 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
