# Runs the fuzzer for SECONDS over a working corpus grown from the seeds;
# the seeds in the source tree are only read.
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=4096
            -max_len=4096 -print_final_stats=1 -dict=${DICT} "${WORK}" "${SEEDS}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a failing input (exit ${result})")
endif()
