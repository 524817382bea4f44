# Every statement file of DATA that the check accepts is written as camt (camt.052 when it
# holds interim reports) and validated with xmllint against the schema of its message.
# A file the check refuses must be refused by the export as well, with nothing written.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB statements ${DATA}/*.txt)
set(validated 0)
foreach(statement IN LISTS statements)
  get_filename_component(name ${statement} NAME_WE)
  set(document ${OUT}/${name}.xml)
  execute_process(COMMAND ${BATCH} --check -q ${statement} RESULT_VARIABLE checked OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${BATCH} --export camt053 -q ${statement} -o ${document}
                  RESULT_VARIABLE exported ERROR_VARIABLE messages)
  set(schema camt.053.001.08)
  if(NOT exported EQUAL 0 AND messages MATCHES "MT942 interim report")
    execute_process(COMMAND ${BATCH} --export camt052 -q ${statement} -o ${document}
                    RESULT_VARIABLE exported ERROR_VARIABLE messages)
    set(schema camt.052.001.08)
  endif()
  if(NOT checked EQUAL 0)
    if(exported EQUAL 0 OR EXISTS ${document})
      message(FATAL_ERROR "${name}: the check refuses it, yet it was written")
    endif()
    continue()
  endif()
  if(NOT exported EQUAL 0)
    message(FATAL_ERROR "${name}: the check accepts it, the export says: ${messages}")
  endif()
  execute_process(COMMAND xmllint --noout --schema ${DATA}/iso20022/schemas/${schema}.xsd ${document}
                  RESULT_VARIABLE valid ERROR_VARIABLE errors)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "${name}: ${errors}")
  endif()
  math(EXPR validated "${validated} + 1")
endforeach()
message(STATUS "${validated} documents validate")

# SOURCE_DATE_EPOCH gives the document its time, and the same file the same bytes.
set(ENV{SOURCE_DATE_EPOCH} 1577836800)
foreach(run first second)
  execute_process(COMMAND ${BATCH} --export camt053 -q ${DATA}/sparkasse.txt -o ${OUT}/${run}.xml RESULT_VARIABLE exported)
  if(NOT exported EQUAL 0)
    message(FATAL_ERROR "sparkasse: not exported with SOURCE_DATE_EPOCH")
  endif()
endforeach()
file(READ ${OUT}/first.xml first)
file(READ ${OUT}/second.xml second)
if(NOT first STREQUAL second OR NOT first MATCHES "<CreDtTm>2020-01-01T00:00:00\\+00:00</CreDtTm>")
  message(FATAL_ERROR "the same file and SOURCE_DATE_EPOCH gave other bytes, or another time")
endif()
# A file gets its message id written into its place last; standard output gets it in turn.
execute_process(COMMAND ${BATCH} --export camt053 -q ${DATA}/sparkasse.txt OUTPUT_VARIABLE printed RESULT_VARIABLE exported)
if(NOT exported EQUAL 0 OR NOT printed STREQUAL first OR first MATCHES "<MsgId>0+</MsgId>")
  message(FATAL_ERROR "the file and standard output have other bytes, or the file's message id is not written")
endif()
set(ENV{SOURCE_DATE_EPOCH} yesterday)
execute_process(COMMAND ${BATCH} --export camt053 ${DATA}/sparkasse.txt -o ${OUT}/epoch.xml
                RESULT_VARIABLE exported ERROR_VARIABLE messages)
if(exported EQUAL 0 OR EXISTS ${OUT}/epoch.xml OR NOT messages MATCHES "SOURCE_DATE_EPOCH is not a number")
  message(FATAL_ERROR "a SOURCE_DATE_EPOCH that is no number was taken: ${messages}")
endif()
unset(ENV{SOURCE_DATE_EPOCH})

# A file the export refuses leaves an earlier output as it was, and the message names the file.
file(WRITE ${OUT}/kept.xml "earlier export\n")
execute_process(COMMAND ${BATCH} --export camt053 ${DATA}/abnamro.txt -o ${OUT}/kept.xml
                RESULT_VARIABLE exported ERROR_VARIABLE messages)
file(READ ${OUT}/kept.xml kept)
if(NOT exported EQUAL 1 OR NOT kept STREQUAL "earlier export\n"
   OR NOT messages MATCHES "abnamro.txt: not written: the check finds 2 errors")
  message(FATAL_ERROR "a refused export touched its output or said: ${messages}")
endif()

# camt in is refused: the writer knows MT940's fields, and would lose what camt holds beyond them.
execute_process(COMMAND ${BATCH} --export camt053 ${DATA}/iso20022/ballerina-swiftmt-to-iso20022/mt940_camt_053_B_D.xml
                        -o ${OUT}/from-camt.xml RESULT_VARIABLE exported ERROR_VARIABLE messages)
if(NOT exported EQUAL 1 OR EXISTS ${OUT}/from-camt.xml OR NOT messages MATCHES "it is ISO 20022 camt already")
  message(FATAL_ERROR "a camt file was written as camt, or said: ${messages}")
endif()
