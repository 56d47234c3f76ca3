# The asset bake: turns the sources under assets/ into the folder the game loads from.
#
#   assets/art/<path>.svg          -> <baked>/<path>.png      one rsvg-convert run per picture,
#                                                             re-encoded losslessly by optipng
#   (target web_pictures)          -> <web>/<path>.png        the browser's copy (see below)
#   (rules below)                  -> <baked>/sprites.json    pixels per unit and pivot of every picture
#   assets/data/**, assets/locale/** -> <baked>/data/**, <baked>/locale/**   copied as they are
#   Andika (fonts-sil-andika)      -> <baked>/fonts/andika.ttf
#
# <baked> is ICECREAM_BAKED_ASSETS (default: the folder next to the game's executable). The target
# `assets` only writes its own outputs there and never cleans the folder, so other bake steps (the
# synthesised sounds under audio/) can share it.
#
# Picture rules live in assets/art/meta.json:
#
#   {
#     "defaults": {"zoom": 1.28, "pivot": [0.5, 0.5]},
#     "folders":  {"ui": {"zoom": 2}, "ui/loading": {...}},
#     "files":    {"cones/waffle": {"pivot": [0.5, 0.0]}}
#   }
#
# Each of "zoom", "ppu" and "pivot" is taken from the picture's entry in "files" (keyed by its path
# without extension), else from the deepest entry in "folders" that has it ("ui/loading" before
# "ui"), else from "defaults".
#   zoom   output pixels per SVG unit. World art is drawn at 100 SVG units per world unit, so 1.28
#          gives 128 pixels per unit. UI pictures (assets/art/ui/) are drawn in canvas units of the
#          1136 x 640 reference layout and baked at twice that density: zoom 2.
#   ppu    pixels per unit the loader uses. Leave it out: it is 100 x zoom, which keeps sizes true
#          to the SVG whatever the zoom (world size = SVG size / 100; a UI image's native size,
#          pixels x 100 / ppu, = its SVG size in canvas units). Give it only for a picture drawn
#          at another scale.
#   pivot  [x, y] as fractions of the picture, measured from its bottom-left corner (y points up,
#          as in the game's world): [0.5, 0] is the middle of the bottom edge.
# Keep every SVG's width and height such that width x zoom and height x zoom are whole numbers
# (multiples of 25 units at zoom 1.28), so edges that must meet another picture land on a pixel.
#
# meta.json and the lists of source files are read at configure time; adding a file or editing the
# rules re-runs the configure step by itself, and only the pictures whose rules changed rebake.
# Nothing is ever deleted: a source that is removed leaves its old output behind until the build
# folder is cleaned by hand.
#
# ICECREAM_ASSET_SOURCES (default: the checkout's assets/) can point the bake at another tree.

if(NOT DEFINED ICECREAM_BAKED_ASSETS)
    set(ICECREAM_BAKED_ASSETS ${CMAKE_BINARY_DIR}/app/assets)
endif()
if(NOT DEFINED ICECREAM_ASSET_SOURCES)
    get_filename_component(ICECREAM_ASSET_SOURCES "${CMAKE_CURRENT_LIST_DIR}/../assets" ABSOLUTE)
endif()

find_program(ICECREAM_RSVG_CONVERT rsvg-convert)
if(NOT ICECREAM_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert was not found; it bakes the SVG art to PNG. "
                        "Install it with: apt-get install librsvg2-bin")
endif()
find_program(ICECREAM_OPTIPNG optipng)
if(NOT ICECREAM_OPTIPNG)
    message(FATAL_ERROR "optipng was not found; it re-encodes the baked pictures. "
                        "Install it with: apt-get install optipng")
endif()
# Only the browser's copies of the pictures need it; without it they stay lossless.
find_program(ICECREAM_PNGQUANT pngquant)
if(NOT ICECREAM_PNGQUANT)
    set(ICECREAM_PNGQUANT "")
endif()
if(NOT DEFINED ICECREAM_WEB_PICTURES)
    set(ICECREAM_WEB_PICTURES ${CMAKE_BINARY_DIR}/web-pictures)
endif()

set(_icecream_font_dirs)
foreach(prefix IN LISTS CMAKE_SYSTEM_PREFIX_PATH)
    list(APPEND _icecream_font_dirs ${prefix}/share/fonts)
endforeach()
if(DEFINED ENV{HOME})
    list(APPEND _icecream_font_dirs $ENV{HOME}/.local/share/fonts $ENV{HOME}/.fonts)
endif()
find_file(ICECREAM_ANDIKA_FONT
    NAMES Andika-Regular.ttf Andika-R.ttf Andika.ttf
    PATHS ${_icecream_font_dirs}
    PATH_SUFFIXES truetype/andika truetype/fonts-sil-andika truetype andika
    NO_DEFAULT_PATH)
if(NOT ICECREAM_ANDIKA_FONT OR NOT EXISTS "${ICECREAM_ANDIKA_FONT}")
    message(FATAL_ERROR "The Andika font (Andika-Regular.ttf) was not found in the system font folders. "
                        "Install it with: apt-get install fonts-sil-andika, "
                        "or point -DICECREAM_ANDIKA_FONT=<file> at the .ttf")
endif()

# --- helpers ---------------------------------------------------------------------------------------

# out = the JSON value at the given keys of json, or "" when absent.
function(_icecream_json_get out json)
    string(JSON value ERROR_VARIABLE err GET "${json}" ${ARGN})
    if(err)
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# kind: "signed" (pivots may lie outside the picture) or "positive" (zoom, ppu).
function(_icecream_check_number value what kind)
    if(kind STREQUAL "signed")
        set(pattern "^-?[0-9]+(\\.[0-9]+)?$")
    else()
        set(pattern "^[0-9]*[1-9][0-9]*(\\.[0-9]+)?$|^[0-9]+\\.[0-9]*[1-9][0-9]*$")
    endif()
    if(NOT value MATCHES "${pattern}")
        message(FATAL_ERROR "assets/art/meta.json: ${what} must be a plain decimal number"
                            " (greater than 0 for zoom and ppu), got '${value}'")
    endif()
endfunction()

# out = 100 x a decimal number given as text ("1.28" -> "128", "2" -> "200", "1.285" -> "128.5").
function(_icecream_times100 out value)
    string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" _ "${value}")
    set(whole "${CMAKE_MATCH_1}")
    set(frac "${CMAKE_MATCH_3}00")
    string(SUBSTRING "${frac}" 0 2 cents)
    string(SUBSTRING "${frac}" 2 -1 rest)
    string(REGEX REPLACE "0+$" "" rest "${rest}")
    math(EXPR result "${whole} * 100 + 1${cents} - 100")
    if(NOT rest STREQUAL "")
        set(result "${result}.${rest}")
    endif()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Applies the keys an entry of meta.json gives on top of zoom, ppu, pivot_x and pivot_y in the
# caller's scope. `what` names the entry in error messages.
macro(_icecream_apply_rules entry what)
    _icecream_json_get(_v "${entry}" zoom)
    if(NOT _v STREQUAL "")
        _icecream_check_number("${_v}" "${what} zoom" positive)
        set(zoom "${_v}")
    endif()
    _icecream_json_get(_v "${entry}" ppu)
    if(NOT _v STREQUAL "")
        _icecream_check_number("${_v}" "${what} ppu" positive)
        set(ppu "${_v}")
    endif()
    _icecream_json_get(_v "${entry}" pivot)
    if(NOT _v STREQUAL "")
        _icecream_json_get(_px "${entry}" pivot 0)
        _icecream_json_get(_py "${entry}" pivot 1)
        _icecream_check_number("${_px}" "${what} pivot x" signed)
        _icecream_check_number("${_py}" "${what} pivot y" signed)
        set(pivot_x "${_px}")
        set(pivot_y "${_py}")
    endif()
endmacro()

# Everything below runs inside a function so its working variables stay out of the includer's scope.
function(_icecream_define_asset_bake)

    # --- pictures ---------------------------------------------------------------------------------

    set(_icecream_art ${ICECREAM_ASSET_SOURCES}/art)
    set(_icecream_meta_file ${_icecream_art}/meta.json)
    set(_icecream_meta "{}")
    if(EXISTS ${_icecream_meta_file})
        file(READ ${_icecream_meta_file} _icecream_meta)
        string(JSON _type ERROR_VARIABLE _err TYPE "${_icecream_meta}")
        if(_err OR NOT _type STREQUAL "OBJECT")
            message(FATAL_ERROR "assets/art/meta.json is not a JSON object: ${_err}")
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_icecream_meta_file})
    endif()
    _icecream_json_get(_icecream_meta_defaults "${_icecream_meta}" defaults)
    _icecream_json_get(_icecream_meta_folders "${_icecream_meta}" folders)
    _icecream_json_get(_icecream_meta_files "${_icecream_meta}" files)

    file(GLOB_RECURSE _icecream_svgs CONFIGURE_DEPENDS ${_icecream_art}/*.svg)
    list(SORT _icecream_svgs)

    set(_icecream_outputs)
    set(_icecream_web_outputs)
    set(_icecream_web_picture_script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebPicture.cmake)
    set(_icecream_index "")
    set(_icecream_names)
    foreach(svg IN LISTS _icecream_svgs)
        file(RELATIVE_PATH rel ${_icecream_art} ${svg})
        string(REGEX REPLACE "\\.svg$" "" name "${rel}")
        list(APPEND _icecream_names "${name}")

        set(zoom 1.28)
        set(ppu "")
        set(pivot_x 0.5)
        set(pivot_y 0.5)
        _icecream_apply_rules("${_icecream_meta_defaults}" "defaults")
        # Folders from the outermost to the innermost, so the deepest rule wins.
        string(REPLACE "/" ";" parts "${name}")
        list(POP_BACK parts)
        set(folder "")
        foreach(part IN LISTS parts)
            if(folder STREQUAL "")
                set(folder "${part}")
            else()
                set(folder "${folder}/${part}")
            endif()
            _icecream_json_get(entry "${_icecream_meta_folders}" "${folder}")
            _icecream_apply_rules("${entry}" "folder '${folder}'")
        endforeach()
        _icecream_json_get(entry "${_icecream_meta_files}" "${name}")
        _icecream_apply_rules("${entry}" "file '${name}'")
        if(ppu STREQUAL "")
            _icecream_times100(ppu "${zoom}")
        endif()

        set(png ${ICECREAM_BAKED_ASSETS}/${name}.png)
        get_filename_component(png_dir ${png} DIRECTORY)
        # Written beside and renamed, so a failed run never leaves a half picture that looks up to date.
        # rsvg-convert filters every row adaptively and writes many small data chunks; optipng finds
        # the smallest encoding (often no filter at all), which also decodes about three times
        # faster, and pngcheck makes sure the pixels are the very same.
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
            COMMAND ${ICECREAM_RSVG_CONVERT} -z ${zoom} -o ${png}.raw ${svg}
            COMMAND ${ICECREAM_OPTIPNG} -quiet -o2 -strip all -clobber -out ${png}.part ${png}.raw
            COMMAND pngcheck same ${png}.raw ${png}.part
            COMMAND ${CMAKE_COMMAND} -E rename ${png}.part ${png}
            COMMAND ${CMAKE_COMMAND} -E rm -f ${png}.raw
            DEPENDS ${svg} pngcheck
            COMMENT "Baking ${name}.png"
            VERBATIM)
        list(APPEND _icecream_outputs ${png})

        # The browser's copy: a palette of at most 256 colours where the eye cannot tell (PSNR of
        # at least 45 dB against the lossless picture, checked here), else the lossless one.
        set(web_png ${ICECREAM_WEB_PICTURES}/${name}.png)
        add_custom_command(
            OUTPUT ${web_png}
            COMMAND ${CMAKE_COMMAND} -DIN=${png} -DOUT=${web_png} -DPNGQUANT=${ICECREAM_PNGQUANT}
                    -DPNGCHECK=$<TARGET_FILE:pngcheck> -DMIN_DB=45 -P ${_icecream_web_picture_script}
            DEPENDS ${png} pngcheck ${_icecream_web_picture_script}
            COMMENT "Browser copy of ${name}.png"
            VERBATIM)
        list(APPEND _icecream_web_outputs ${web_png})
        if(NOT _icecream_index STREQUAL "")
            string(APPEND _icecream_index ",\n")
        endif()
        string(APPEND _icecream_index "  \"${name}\": {\"ppu\": ${ppu}, \"pivot\": [${pivot_x}, ${pivot_y}]}")
    endforeach()

    # A rule for a picture that does not exist is most likely a typo.
    if(NOT _icecream_meta_files STREQUAL "")
        string(JSON _count LENGTH "${_icecream_meta_files}")
        if(_count GREATER 0)
            math(EXPR _last "${_count} - 1")
            foreach(i RANGE ${_last})
                string(JSON _key MEMBER "${_icecream_meta_files}" ${i})
                if(NOT _key IN_LIST _icecream_names)
                    message(WARNING "assets/art/meta.json has rules for '${_key}', but there is no assets/art/${_key}.svg")
                endif()
            endforeach()
        endif()
    endif()

    # The index is generated at configure time (file(GENERATE) leaves it untouched when it does not
    # change) and copied into the baked folder by the build.
    set(_icecream_index_stage ${CMAKE_BINARY_DIR}/icecream_assets/sprites.json)
    if(_icecream_index STREQUAL "")
        file(GENERATE OUTPUT ${_icecream_index_stage} CONTENT "{}\n")
    else()
        file(GENERATE OUTPUT ${_icecream_index_stage} CONTENT "{\n${_icecream_index}\n}\n")
    endif()
    add_custom_command(
        OUTPUT ${ICECREAM_BAKED_ASSETS}/sprites.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ICECREAM_BAKED_ASSETS}
        COMMAND ${CMAKE_COMMAND} -E copy ${_icecream_index_stage} ${ICECREAM_BAKED_ASSETS}/sprites.json
        DEPENDS ${_icecream_index_stage}
        COMMENT "Writing sprites.json"
        VERBATIM)
    list(APPEND _icecream_outputs ${ICECREAM_BAKED_ASSETS}/sprites.json)

    # --- data, locale and font --------------------------------------------------------------------

    foreach(folder data locale)
        file(GLOB_RECURSE _icecream_files CONFIGURE_DEPENDS ${ICECREAM_ASSET_SOURCES}/${folder}/*)
        foreach(src IN LISTS _icecream_files)
            file(RELATIVE_PATH rel ${ICECREAM_ASSET_SOURCES} ${src})
            get_filename_component(base ${rel} NAME)
            if(base MATCHES "^\\." OR base MATCHES "~$")  # editor and system leftovers
                continue()
            endif()
            set(dst ${ICECREAM_BAKED_ASSETS}/${rel})
            get_filename_component(dst_dir ${dst} DIRECTORY)
            add_custom_command(
                OUTPUT ${dst}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${dst_dir}
                COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
                DEPENDS ${src}
                COMMENT "Copying ${rel}"
                VERBATIM)
            list(APPEND _icecream_outputs ${dst})
        endforeach()
    endforeach()

    add_custom_command(
        OUTPUT ${ICECREAM_BAKED_ASSETS}/fonts/andika.ttf
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ICECREAM_BAKED_ASSETS}/fonts
        COMMAND ${CMAKE_COMMAND} -E copy ${ICECREAM_ANDIKA_FONT} ${ICECREAM_BAKED_ASSETS}/fonts/andika.ttf
        DEPENDS ${ICECREAM_ANDIKA_FONT}
        COMMENT "Copying fonts/andika.ttf"
        VERBATIM)
    list(APPEND _icecream_outputs ${ICECREAM_BAKED_ASSETS}/fonts/andika.ttf)

    add_custom_target(assets ALL DEPENDS ${_icecream_outputs})
    # Only the browser build asks for these (scripts/web.sh).
    add_custom_target(web_pictures DEPENDS ${_icecream_web_outputs})

endfunction()
_icecream_define_asset_bake()
