# The GTK dialog host on the display the suite runs under (scripts/test-all.sh starts a private
# one): the options dialog and the About box from their models, acted on with the real pointer
# and keyboard, and the bug-report form's window as other programs see it. Its own executable
# and ctest test, as GTK is set up once per process. The ThreadSanitizer build leaves it to the
# others: GTK's libraries run threads that it cannot see into.
find_package(PNG)
find_package(X11)
if(NOT TARGET tolvin_ui_gtk_dialogs OR NOT TARGET tolvin_platform_x11 OR NOT PNG_FOUND
   OR TOLVIN_SANITIZE STREQUAL "thread")
  return()
endif()
add_executable(tolvin_gtk_dialog_tests
  ${CMAKE_CURRENT_LIST_DIR}/gtk_dialog_host_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk_dialog_user.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../web/png_file.cpp)
target_link_libraries(tolvin_gtk_dialog_tests PRIVATE tolvin_options tolvin_ui_gtk_dialogs
  tolvin_app_chrome tolvin_program_options tolvin_settings tolvin_platform_sim tolvin_platform_x11
  X11::X11 X11::Xtst PNG::PNG ${TOLVIN_GTEST} Threads::Threads)
# The screenshots go to the build tree, for a person to look at.
target_compile_definitions(tolvin_gtk_dialog_tests PRIVATE
  TOLVIN_GTK_SHOTS_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_test(NAME tolvin_gtk_dialog_tests COMMAND tolvin_gtk_dialog_tests)
# No accessibility bus and no session bus on the test display; the leak checker passes over the
# font cache that fontconfig keeps to the end.
set_tests_properties(tolvin_gtk_dialog_tests PROPERTIES TIMEOUT 300
  ENVIRONMENT "NO_AT_BRIDGE=1;GDK_BACKEND=x11;DBUS_SESSION_BUS_ADDRESS=disabled:;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/gtk_dialog_lsan.supp")

# The sound of the GTK backend through libcanberra on a null ALSA device that the test sets up
# in a home folder of its own. Its own executable, as ALSA reads its configuration once; the
# sanitizer builds leave it to the default build.
if(TOLVIN_SANITIZE)
  return()
endif()
add_executable(tolvin_gtk_sound_tests ${CMAKE_CURRENT_LIST_DIR}/gtk_sound_test.cpp)
target_link_libraries(tolvin_gtk_sound_tests PRIVATE tolvin_options tolvin_platform_gtk
  ${TOLVIN_GTEST} Threads::Threads)
add_test(NAME tolvin_gtk_sound_tests COMMAND tolvin_gtk_sound_tests)
set_tests_properties(tolvin_gtk_sound_tests PROPERTIES TIMEOUT 60)
