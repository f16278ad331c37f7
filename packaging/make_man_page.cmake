# Writes the vantor-cli man page from the program's own help, so the page
# always lists the verbs the program has:
#   cmake -DCLI=path/to/vantor-cli -DVERSION=x.y.z -DOUT=vantor-cli.1 -P make_man_page.cmake
# `vantor-cli --help` gives the list of verbs, `vantor-cli VERB --help` each verb's page.
cmake_minimum_required(VERSION 3.25)
foreach(var CLI VERSION OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_man_page.cmake needs -D${var}=...")
  endif()
endforeach()

function(run_help out_var)
  execute_process(COMMAND "${CLI}" ${ARGN} --help
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} ${ARGN} --help failed (${status}): ${errors}")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# roff treats backslashes, and dots or quotes at the start of a line, as commands.
function(roff_text out_var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Lines of a help text as a list (CMake lists split on ';', so keep those).
function(help_lines out_var text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

# A block of help text after its usage line: paragraphs, and options as tagged paragraphs.
function(roff_body out_var lines)
  set(body "")
  set(in_options FALSE)
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND body ".PP\n")
    elseif(line MATCHES "^Options:$")
      set(in_options TRUE)
      string(APPEND body ".PP\n.B Options:\n")
    elseif(in_options AND line MATCHES "^  +([^ ]+( [^ ]+)*)   *([^ ].*)$")
      roff_text(tag "${CMAKE_MATCH_1}")
      roff_text(text "${CMAKE_MATCH_3}")
      string(APPEND body ".TP\n.B ${tag}\n${text}\n")
    else()
      string(STRIP "${line}" line)
      # Summaries are written for a list ("write a ..."); a page starts sentences in capitals.
      string(SUBSTRING "${line}" 0 1 first)
      string(SUBSTRING "${line}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      set(line "${first}${rest}")
      roff_text(text "${line}")
      string(APPEND body "${text}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "(\\.PP\n)+$" "" body "${body}")
  string(REGEX REPLACE "(\\.PP\n)+" ".PP\n" body "${body}")
  set(${out_var} "${body}" PARENT_SCOPE)
endfunction()

run_help(overview)
help_lines(lines "${overview}")

# The verbs: the lines between "Verbs:" and the next empty line, "  NAME ARGS  summary".
set(verbs "")
set(in_verbs FALSE)
foreach(line IN LISTS lines)
  if(line STREQUAL "Verbs:")
    set(in_verbs TRUE)
  elseif(in_verbs AND line STREQUAL "")
    break()
  elseif(in_verbs AND line MATCHES "^  ([a-z][a-z0-9-]*)")
    list(APPEND verbs "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT verbs)
  message(FATAL_ERROR "no verbs found in the output of ${CLI} --help")
endif()

set(page ".TH VANTOR\\-CLI 1 \"\" \"vantor\\-cli ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nvantor\\-cli \\- the Vantor Editor's command\\-line tool\n")
string(APPEND page ".SH SYNOPSIS\n.B vantor\\-cli\n.I VERB\n.RI [ ARGUMENTS ]\n.br\n")
string(APPEND page ".B vantor\\-cli\n.I VERB\n.B \\-\\-help\n.br\n.B vantor\\-cli \\-\\-help\n.br\n.B vantor\\-cli \\-\\-version\n")
string(APPEND page ".SH DESCRIPTION\n")
string(APPEND page "Reads and writes the data tables of a Vantor ROM image (\\fI.smc\\fR, with or without a\n"
                   "512\\-byte copier header) without opening the editor's windows. Each verb prints a\n"
                   "one\\-line error and exits with a non\\-zero status when it fails.\n")
string(APPEND page ".SH VERBS\n")
foreach(verb IN LISTS verbs)
  run_help(help ${verb})
  help_lines(verb_lines "${help}")
  list(GET verb_lines 0 usage)
  string(REGEX REPLACE "^Usage: vantor-cli " "" usage "${usage}")
  list(REMOVE_AT verb_lines 0)
  roff_text(usage "${usage}")
  roff_body(body "${verb_lines}")
  string(APPEND page ".SS \"${usage}\"\n${body}")
endforeach()
string(APPEND page ".SH OPTIONS\n.TP\n.B \\-h, \\-\\-help\nThe list of verbs; after a verb, that verb's help.\n"
                   ".TP\n.B \\-v, \\-\\-version\nThe program's version.\n")
string(APPEND page ".SH EXIT STATUS\n0 on success, 1 when a verb fails, 2 for a wrong command line.\n")

# Written next to OUT uncompressed, then gzipped into OUT as Debian keeps man pages.
get_filename_component(out_dir "${OUT}" DIRECTORY)
get_filename_component(plain_name "${OUT}" NAME_WLE)
file(MAKE_DIRECTORY "${out_dir}")
file(WRITE "${out_dir}/${plain_name}" "${page}")
file(ARCHIVE_CREATE OUTPUT "${OUT}" PATHS "${out_dir}/${plain_name}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
