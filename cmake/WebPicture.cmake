# The browser's copy of one baked picture (run with cmake -P by the web_pictures target):
#   -DIN=<lossless png> -DOUT=<browser png> -DPNGQUANT=<pngquant or ""> -DPNGCHECK=<pngcheck> -DMIN_DB=45
# A palette of at most 256 colours when its PSNR against IN is at least MIN_DB, else IN as it is.
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(quantized "${OUT}.quantized")
file(REMOVE "${quantized}")
set(kept FALSE)
if(PNGQUANT)
    # --skip-if-larger: a picture that a palette does not make smaller stays lossless.
    execute_process(COMMAND "${PNGQUANT}" --strip --skip-if-larger --force --output "${quantized}" "${IN}"
                    RESULT_VARIABLE quantize_result OUTPUT_QUIET ERROR_QUIET)
    if(quantize_result EQUAL 0 AND EXISTS "${quantized}")
        execute_process(COMMAND "${PNGCHECK}" psnr "${IN}" "${quantized}" "${MIN_DB}"
                        RESULT_VARIABLE check_result OUTPUT_VARIABLE db OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(check_result EQUAL 0)
            file(RENAME "${quantized}" "${OUT}")
            set(kept TRUE)
        elseif(NOT check_result EQUAL 1)
            message(FATAL_ERROR "pngcheck could not compare ${IN} with its palette copy")
        endif()
    endif()
endif()
file(REMOVE "${quantized}")
if(NOT kept)
    file(COPY_FILE "${IN}" "${OUT}")
endif()
