# `--export csv --csv-style spreadsheet` opened by LibreOffice Calc under German and Dutch
# settings: every amount must be read as a number (their sum comes back whole), every date
# as the date it is (3 May, not 5 March), and a text holding the separator as one cell.
# Run where LibreOffice is installed; elsewhere the test is skipped and says why.
find_program(SOFFICE NAMES soffice libreoffice)
if(NOT SOFFICE)
  message("SKIPPED: LibreOffice (soffice) is not installed, so no spreadsheet reads the export here")
  return()
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# Amounts with two decimals that are not zero, so that LibreOffice keeps both: those are
# then the only numbers of the sheet that are not whole.
string(CONCAT statement ":20:STMT\r\n:25:1234567890\r\n:28C:1/1\r\n:60F:C110502EUR0,00\r\n"
                        ":61:1105030503D2359,44NTRFNONREF\r\n:86:166?00SEPA-LASTSCHRIFT?20SVWZ+Miete; Mai\r\n"
                        ":61:1105240524C1000,51NTRFNONREF//0042\r\n:86:X\r\n"
                        ":61:1105240524C1234567,89NTRFNONREF\r\n:86:Y\r\n"
                        ":62F:C110524EUR1233208,96\r\n-\r\n")
file(WRITE ${OUT}/statement.sta "${statement}")
set(expected_cents 123320896)

foreach(locale de_DE nl_NL)
  set(ENV{LC_ALL} ${locale}.UTF-8)
  set(ENV{LANG} ${locale}.UTF-8)
  set(ENV{LANGUAGE} "")
  set(csv ${OUT}/${locale}.csv)
  execute_process(COMMAND ${BATCH} --export csv --csv-style spreadsheet -q ${OUT}/statement.sta -o ${csv}
                  RESULT_VARIABLE exported ERROR_VARIABLE messages)
  if(NOT exported EQUAL 0)
    message(FATAL_ERROR "${locale}: not exported: ${messages}")
  endif()
  # A profile of its own: the settings of the user running the tests play no part, and
  # the locale is the environment's. The filter is told the separator, as the import
  # dialog finds it, and the character set; numbers and dates follow the locale.
  execute_process(COMMAND ${SOFFICE} -env:UserInstallation=file://${OUT}/profile-${locale} --headless --norestore
                          --infilter=CSV:59,34,76,1 --convert-to fods --outdir ${OUT} ${csv}
                  RESULT_VARIABLE converted OUTPUT_VARIABLE said ERROR_VARIABLE said TIMEOUT 240)
  set(sheet ${OUT}/${locale}.fods)
  if(NOT converted EQUAL 0 OR NOT EXISTS ${sheet})
    message(FATAL_ERROR "${locale}: LibreOffice did not convert ${csv}: ${said}")
  endif()
  file(READ ${sheet} cells)

  string(REGEX MATCHALL "office:value-type=\"float\" office:value=\"-?[0-9]+\\.[0-9][0-9]\"" amounts "${cells}")
  set(cents 0)
  foreach(amount IN LISTS amounts)
    string(REGEX REPLACE ".*office:value=\"(-?[0-9]+)\\.([0-9][0-9])\"" "\\1\\2" amount "${amount}")
    math(EXPR cents "${cents} + ${amount}")
  endforeach()
  list(LENGTH amounts count)
  if(NOT count EQUAL 3 OR NOT cents EQUAL expected_cents)
    message(FATAL_ERROR "${locale}: LibreOffice read ${count} amounts as numbers, summing to ${cents} cents, "
                        "not 3 summing to ${expected_cents}:\n${amounts}")
  endif()

  # A value and an entry date each, in columns of their own or repeated.
  foreach(date 2011-05-03:2 2011-05-24:4)
    string(REPLACE ":" ";" date "${date}")
    list(GET date 0 day)
    list(GET date 1 wanted)
    string(REGEX MATCHALL "(number-columns-repeated=\"[0-9]+\" )?office:value-type=\"date\" office:date-value=\"${day}\"" found "${cells}")
    set(read 0)
    foreach(cell IN LISTS found)
      set(times 1)
      if(cell MATCHES "number-columns-repeated=\"([0-9]+)\"")
        set(times ${CMAKE_MATCH_1})
      endif()
      math(EXPR read "${read} + ${times}")
    endforeach()
    if(NOT read EQUAL wanted)
      message(FATAL_ERROR "${locale}: ${read} cells read as the date ${day}, not ${wanted}")
    endif()
  endforeach()

  # A reference of digits is text, its leading zeros kept.
  if(NOT cells MATCHES "<text:p>0042</text:p>")
    message(FATAL_ERROR "${locale}: the bank reference 0042 is not read as the text it is")
  endif()
  if(NOT cells MATCHES "<text:p>Miete; Mai</text:p>")
    message(FATAL_ERROR "${locale}: the purpose \"Miete; Mai\" is not one cell")
  endif()
  message(STATUS "${locale}: amounts summed to ${cents} cents, dates read as dates")
endforeach()
