# Prints the preprocessor lines of a C++ file, one a line, continuation lines joined, blanks squeezed and
# comments after them dropped; an #include as `#include <name>` or `#include "name"`. `#pragma once` is left out.

{
  line = $0
  while (line ~ /\\$/ && (getline more) > 0) line = substr(line, 1, length(line) - 1) " " more
  if (line !~ /^[ \t]*#/) next
  sub(/[ \t]*\/\/.*$/, "", line)
  gsub(/[ \t]+/, " ", line)
  sub(/^ /, "", line)
  sub(/^# /, "#", line)
  sub(/ $/, "", line)
  if (line ~ /^#include ?["<]/) sub(/^#include ?/, "#include ", line)
  if (line == "#pragma once") next
  print line
}
