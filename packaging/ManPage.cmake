# Writes the manual page from the program's own --help, so that the two never disagree: the
# usage line becomes the synopsis, the rest the description, kept as the help lays it out.
# Variables: ZANPLAY (the program), VERSION, OUT (the page to write).
execute_process(COMMAND ${ZANPLAY} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zanplay --help: status ${status}")
endif()
# troff: a backslash is written \e; a line that starts with a dot or an apostrophe is text only
# behind \&.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX MATCH "^usage: ([^\n]*)\n" usage "${help}")
set(synopsis "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^usage: [^\n]*\n\n?" "" help "${help}")
# A plain "-" may print as a hyphen, which a shell does not take for the minus of an option.
string(REPLACE "-" "\\-" synopsis "${synopsis}")
string(REPLACE "-" "\\-" help "${help}")
file(WRITE ${OUT} ".TH ZANPLAY 1 \"\" \"zanplay ${VERSION}\" \"Games\"
.SH NAME
zanplay \\- a player for two-dimensional tile-based role-playing games
.SH SYNOPSIS
.B ${synopsis}
.SH DESCRIPTION
.nf
${help}.fi
.SH FILES
.TP
.I ~/.config/zanplay/settings.ini
the settings (section [zanplay])
.TP
.I ~/.local/share/zanplay/
the saves of games whose folder cannot be written
")
