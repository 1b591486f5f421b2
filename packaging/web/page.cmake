# Gathers the browser build's page in one folder (run by packaging/web/CMakeLists.txt with
# cmake -P). Everything in PAGE is made here, anew each time:
#   index.html, manifest.webmanifest, sw.js        from the templates beside this file
#   hoofdrekenen.js, hoofdrekenen.wasm, qtloader.js the program and Qt's loader
#   *.js.br, *.js.gz, *.wasm.br, *.wasm.gz          brotli -q 11 and gzip -9 copies, for servers
#                                                   that send them as they are
#   icon-<size>.png, the title bars' font, licenties/
# The service worker keeps every file of the page under a name that changes with their contents:
# a new build replaces the old one in the browsers that had it.
foreach(var PAGE PROGRAM TEMPLATES ICONS ICON_SIZES FONTS LICENCES VERSION ENTRY BROTLI GZIP)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "page.cmake needs ${var}")
    endif()
endforeach()
string(REPLACE "|" ";" ICON_SIZES "${ICON_SIZES}")
string(REPLACE "|" ";" FONTS "${FONTS}")
string(REPLACE "|" ";" LICENCES "${LICENCES}")

file(REMOVE_RECURSE "${PAGE}")
file(MAKE_DIRECTORY "${PAGE}/licenties")

get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
get_filename_component(program_name "${PROGRAM}" NAME)
file(COPY "${PROGRAM}.js" "${PROGRAM}.wasm" "${program_dir}/qtloader.js" DESTINATION "${PAGE}")
foreach(size IN LISTS ICON_SIZES)
    file(COPY_FILE "${ICONS}/${size}x${size}/apps/hoofdrekenen.png" "${PAGE}/icon-${size}.png")
endforeach()
file(COPY ${FONTS} DESTINATION "${PAGE}")
foreach(licence IN LISTS LICENCES)
    string(REGEX REPLACE "=.*" "" name "${licence}")
    string(REGEX REPLACE "^[^=]*=" "" file "${licence}")
    file(COPY_FILE "${file}" "${PAGE}/licenties/${name}")
endforeach()

# What the templates fill in.
set(HR_VERSION "${VERSION}")
set(HR_PROGRAM "${program_name}")
set(HR_ENTRY "${ENTRY}")
# The .wasm's size: the loading bar counts the bytes as they come, whatever compression the server
# chose.
file(SIZE "${PROGRAM}.wasm" HR_WASM_SIZE)
configure_file("${TEMPLATES}/index.html.in" "${PAGE}/index.html" @ONLY)
configure_file("${TEMPLATES}/manifest.webmanifest.in" "${PAGE}/manifest.webmanifest" @ONLY)

# The compressed copies: only of the big files, which compress well.
foreach(file "${program_name}.wasm" "${program_name}.js" qtloader.js)
    execute_process(COMMAND "${BROTLI}" --quality=11 --force --output=${file}.br ${file}
        WORKING_DIRECTORY "${PAGE}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${GZIP}" -9 --no-name --force --keep ${file}
        WORKING_DIRECTORY "${PAGE}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The service worker's list: every file a browser asks for (not the compressed copies, which a
# server sends in their place), the page's folder itself first.
file(GLOB_RECURSE files RELATIVE "${PAGE}" "${PAGE}/*")
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(HR_PAGE_FILES "    './',\n")
set(contents "")
foreach(file IN LISTS files)
    string(APPEND HR_PAGE_FILES "    './${file}',\n")
    file(SHA256 "${PAGE}/${file}" sum)
    string(APPEND contents "${file} ${sum}\n")
endforeach()
string(SHA256 sum "${contents}")
string(SUBSTRING "${sum}" 0 16 sum)
set(HR_CACHE_NAME "hoofdrekenen-${VERSION}-${sum}")
configure_file("${TEMPLATES}/sw.js.in" "${PAGE}/sw.js" @ONLY)
message(STATUS "The page is in ${PAGE} (${HR_CACHE_NAME})")
