# Writes what a syntax check's outcome depends on, one file per check, numbered from 1 in the folder `keys`: the
# compiler's and Qt's versions, the command and every file of ours it reaches with its digest ("-" for none), the
# folders as strip() writes them. Reads the sha256sum lines of the files reached, then "source<TAB>reached<TAB>
# name<TAB>moc<TAB>command" lines (the closure script's output beside the list). Run with include-strip.awk.
# Variables: top, build, versions, keys.

FILENAME == ARGV[1] { hash[substr($0, 67)] = substr($0, 1, 64); next }
{
  file = keys "/" FNR
  print versions > file
  print strip($5) > file
  n = split($2, reached, " ")
  for (i = 1; i <= n; i++) print strip(reached[i]), (reached[i] in hash ? hash[reached[i]] : "-") > file
  close(file)
}
