# What the metainfo takes from the build: its links, where the project's web address is a real
# one, and a release with its notes for each entry of the changelog.
#   ostrel_metainfo_parts(CHANGELOG) sets OSTREL_METAINFO_LINKS and OSTREL_METAINFO_RELEASES.

function(ostrel_xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The home page and the screenshot, which the page shows at that address (screenshot-wide.png,
# the main window drawn by the build); none where the address is a placeholder, which would be a
# dead link in every software centre.
function(ostrel_metainfo_links)
  if(OSTREL_HOMEPAGE_PLACEHOLDER)
    set(OSTREL_METAINFO_LINKS "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "/$" "" base "${OSTREL_HOMEPAGE}")
  set(OSTREL_METAINFO_LINKS "  <url type=\"homepage\">${OSTREL_HOMEPAGE}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The reactor core with its neutrons, the instruments and the controls</caption>
      <caption xml:lang=\"de\">Der Reaktorkern mit seinen Neutronen, die Instrumente und das Steuerpult</caption>
      <image>${base}/screenshot-wide.png</image>
    </screenshot>
  </screenshots>
" PARENT_SCOPE)
endfunction()

# Each entry of the changelog (Debian's format) as a release: its version, its day and its items
# as the release's notes, the newest first as the changelog has them.
function(ostrel_metainfo_releases changelog)
  # One line an element, a semicolon kept as a mark of its own (CMake's lists part at it).
  file(READ ${changelog} text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(releases "")
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      set(items "")
      set(item "")
    elseif(line MATCHES "^  \\* (.*)")
      if(item)
        list(APPEND items "${item}")
      endif()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)")
      if(item)
        list(APPEND items "${item}")
      endif()
      list(FIND months ${CMAKE_MATCH_2} month)
      math(EXPR month "${month} + 1")
      string(LENGTH "${CMAKE_MATCH_1}" day_length)
      set(day ${CMAKE_MATCH_1})
      if(day_length EQUAL 1)
        set(day 0${day})
      endif()
      if(month LESS 10)
        set(month 0${month})
      endif()
      string(APPEND releases "    <release version=\"${version}\" date=\"${CMAKE_MATCH_3}-${month}-${day}\">
      <description>
        <ul>
")
      foreach(each IN LISTS items)
        string(REPLACE "<semicolon>" ";" each "${each}")
        ostrel_xml_text(each "${each}")
        string(APPEND releases "          <li>${each}</li>\n")
      endforeach()
      string(APPEND releases "        </ul>
      </description>
    </release>
")
      set(items "")
      set(item "")
    endif()
  endforeach()
  if(NOT releases)
    message(FATAL_ERROR "${changelog} has no entry")
  endif()
  set(OSTREL_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
