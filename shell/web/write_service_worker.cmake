# Writes a page's service worker from its template: the version, the page's files and a hash of
# their contents, so that a change of any file, at the same version, makes a new worker and with
# it a new offline copy.
#   cmake -DTEMPLATE=service_worker.js -DDIR=PAGE_DIR "-DFILES=a.js b.css ..." -DVERSION=V
#     -P write_service_worker.cmake
separate_arguments(files UNIX_COMMAND "${FILES}")
set(listed "")
foreach(file IN LISTS files)
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND listed "${file} ${hash}\n")
endforeach()
string(SHA256 contents "${listed}")
string(SUBSTRING ${contents} 0 16 PAGE_CONTENTS)
set(PAGE_FILES "${FILES}")
set(PROJECT_VERSION ${VERSION})
configure_file(${TEMPLATE} ${DIR}/service_worker.js @ONLY)
