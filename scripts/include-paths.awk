# Reads "source<TAB>moc<TAB>command" lines and prints "source<TAB>command", the source relative to the source
# folder (a generated one as @build/...) and in the command the source folder written as @top and the build
# folder as @build, so that two checkouts' commands compare.
# Variables: top, build (absolute folders, no trailing slash).

function strip(text,    out, at) {
  out = ""
  while ((at = index(text, build)) > 0) { out = out substr(text, 1, at - 1) "@build"; text = substr(text, at + length(build)) }
  text = out text
  out = ""
  while ((at = index(text, top)) > 0) { out = out substr(text, 1, at - 1) "@top"; text = substr(text, at + length(top)) }
  return out text
}

{
  source = strip($1)
  sub(/^@top\//, "", source)
  print source "\t" strip($3)
}
