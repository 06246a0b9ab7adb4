# Writes a page's index.html anew with one module more after the page's own: the hooks of a test
# or bench page.
#   cmake -DPAGE=DIR/index.html -DHOOKS=NAME.js -P add_page_hooks.cmake
file(READ ${PAGE} html)
string(REPLACE "<script type=\"module\" src=\"ostrel.js\"></script>"
  "<script type=\"module\" src=\"ostrel.js\"></script>\n    <script type=\"module\" src=\"${HOOKS}\"></script>"
  hooked "${html}")
if(hooked STREQUAL html)
  message(FATAL_ERROR "${PAGE} loads no ostrel.js to put the hooks after")
endif()
file(WRITE ${PAGE} "${hooked}")
