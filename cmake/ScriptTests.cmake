# CTest: the developer scripts' own refusals. The format check copied into an empty folder
# outside any git checkout finds no sources there and must fail, not pass on nothing.
add_test(NAME scripts.check_format_fails_without_sources
         COMMAND sh -c "d=$(mktemp -d) && mkdir \"$d/scripts\" &&
                        cp \"$0/scripts/check-format\" \"$d/scripts/\" &&
                        \"$d/scripts/check-format\"; rc=$?; rm -rf \"$d\"; test $rc -eq 1"
                 ${PROJECT_SOURCE_DIR})
