# Chooses what a pass of check-includes compiles. Reads "source<TAB>reached<TAB>source<TAB>moc<TAB>command" lines
# (the closure script's output beside the units) and prints "source<TAB>why" for each source to compile; writes
# to the file `probes` "header<TAB>command" for each changed header and each set of flags that its includers not
# compiled anyway give it.
# Variables: all (1: every source), top, build, and the files changed, altered, flags (one path a line, relative
# to top): what changed since the base, what of it changed its preprocessor lines other than by adding an
# #include, which sources' flags changed.

function relative(path) {
  return index(path, top "/") == 1 ? substr(path, length(top) + 2) : path
}

# How the list of sources whose flags changed names a source: relative to top, a generated one as @build/...
function flags_name(path) {
  return index(path, build "/") == 1 ? "@build/" substr(path, length(build) + 2) : relative(path)
}

function load(file, into,    line) {
  while ((getline line < file) > 0) into[line] = 1
  close(file)
}

# A generated source is made from the headers and sources its target's moc lists.
function moc_input_changed(info,    line, path, found) {
  found = ""
  while (found == "" && (getline line < info) > 0) {
    if (line !~ /^[ \t]*"\//) continue
    path = line
    sub(/^[ \t]*"/, "", path)
    sub(/".*$/, "", path)
    if (relative(path) in changed_files) found = relative(path)
  }
  close(info)
  return found
}

# The flags that can change what a header declares: the command without its source, optimisation and debug
# information, the values of macros (paths and names given to tests; a header tests none) and the folders where
# moc's files are found (no header includes one).
function flag_key(command,    words, n, i, key) {
  n = split(command, words, " ")
  key = ""
  for (i = 1; i <= n; i++) {
    if (words[i] == "-c") { i++; continue }
    if (words[i] ~ /^-(O|g)/ || words[i] ~ /^-I.*_autogen\/include$/) continue
    if (words[i] ~ /^-D[A-Za-z0-9_]*_EXPORTS$/) continue
    if (words[i] ~ /^-D/) sub(/=.*$/, "", words[i])
    key = key " " words[i]
  }
  return key
}

BEGIN {
  FS = "\t"
  load(changed, changed_files)
  load(altered, altered_files)
  load(flags, flags_changed)
}

{
  source = $1
  if (all) { print source "\tall"; next }
  why = ""
  if (relative(source) in changed_files) why = "changed"
  else if (flags_name(source) in flags_changed) why = "flags changed"
  else if (index(source, build "/") == 1 && $4 != "-") {
    input = moc_input_changed($4)
    if (input != "") why = "made from " input
  }
  n = split($2, reached, " ")
  for (i = 2; i <= n && why == ""; i++) if (relative(reached[i]) in altered_files) why = "reaches " relative(reached[i])
  if (why != "") { print source "\t" why; next }
  closure[NR] = $2
  command[NR] = $5
}

# A changed header is tried on its own for the sources not compiled anyway, once for each set of flags they give.
END {
  for (u = 1; u <= NR; u++) {
    if (!(u in closure)) continue
    n = split(closure[u], reached, " ")
    for (i = 2; i <= n; i++) {
      header = relative(reached[i])
      if (!(header in changed_files)) continue
      key = header SUBSEP flag_key(command[u])
      if (key in probed) continue
      probed[key] = 1
      print reached[i] "\t" command[u] > probes
    }
  }
}
