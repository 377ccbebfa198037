# Run by `cmake --install` (after the variables TIDVEX_* are set): writes the desktop entry
# and the polkit action for the prefix of this install and installs them, DESTDIR included.

set(program "${TIDVEX_INSTALL_BINDIR_FULL}/tidvex")
set(helper "${TIDVEX_INSTALL_LIBEXECDIR_FULL}/tidvex/tidvex-admin-helper")

# The desktop entry's Exec: a path with anything but plain characters is quoted, with the
# four characters that keep a meaning inside quotes escaped; "%" is doubled; and, the key's
# value being a string, each backslash written twice.
set(exec_path "${program}")
string(REPLACE "%" "%%" exec_path "${exec_path}")
if(NOT exec_path MATCHES "^[A-Za-z0-9/._+%-]+$")
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec_path "${exec_path}")
  set(exec_path "\"${exec_path}\"")
endif()
string(REPLACE "\\" "\\\\" exec_path "${exec_path}")
set(TIDVEX_INSTALLED_PROGRAM "${exec_path}")

# The polkit action is XML.
set(xml_helper "${helper}")
string(REPLACE "&" "&amp;" xml_helper "${xml_helper}")
string(REPLACE "<" "&lt;" xml_helper "${xml_helper}")
string(REPLACE ">" "&gt;" xml_helper "${xml_helper}")
set(TIDVEX_INSTALLED_HELPER "${xml_helper}")

configure_file("${TIDVEX_DIST_SOURCE_DIR}/desktop-entry.desktop.in"
               "${TIDVEX_DIST_GENERATED_DIR}/${TIDVEX_APP_ID}.desktop" @ONLY)
configure_file("${TIDVEX_DIST_SOURCE_DIR}/admin-helper.policy.in"
               "${TIDVEX_DIST_GENERATED_DIR}/${TIDVEX_APP_ID}.policy" @ONLY)
file(INSTALL DESTINATION "${TIDVEX_INSTALL_DATADIR_FULL}/applications" TYPE FILE
     FILES "${TIDVEX_DIST_GENERATED_DIR}/${TIDVEX_APP_ID}.desktop")
file(INSTALL DESTINATION "${TIDVEX_INSTALL_DATADIR_FULL}/polkit-1/actions" TYPE FILE
     FILES "${TIDVEX_DIST_GENERATED_DIR}/${TIDVEX_APP_ID}.policy")
