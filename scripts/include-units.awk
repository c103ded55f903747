# Reads CMake's compile_commands.json and prints, for each entry, "source<TAB>moc<TAB>command": the command a shell
# line `cd "folder" && compiler flags... -fsyntax-only -c source` and moc the AutogenInfo.json of the entry's
# target when the source needs what moc makes (a generated source, or one that includes a .moc or moc_ file),
# else "-".
# CMake writes one key a line, the values JSON-escaped.

function unescape(text,    out, at) {
  out = ""
  while ((at = index(text, "\\")) > 0) {
    out = out substr(text, 1, at - 1) substr(text, at + 1, 1)
    text = substr(text, at + 2)
  }
  return out text
}

function value(line) {
  sub(/^  "[a-z]*": "/, "", line)
  sub(/",?$/, "", line)
  return unescape(line)
}

function readable(path,    line, status) {
  status = (getline line < path)
  close(path)
  return status >= 0
}

function includes_moc(path,    line, found) {
  found = 0
  while (!found && (getline line < path) > 0)
    if (line ~ /^[ \t]*#[ \t]*include[ \t]*"([^"]*\/)?(moc_[^"]*|[^"]*\.moc)"/) found = 1
  close(path)
  return found
}

/^  "directory": / { folder = value($0) }
/^  "command": / { command = value($0) }
/^  "file": / {
  source = value($0)
  object = command
  sub(/^.* -o /, "", object)
  sub(/ .*$/, "", object)
  sub(/ -o [^ ]* /, " -fsyntax-only ", command)
  moc = "-"
  if (object ~ /\/CMakeFiles\/[^\/]*\.dir\//) {
    info = object
    sub(/\.dir\/.*$/, "_autogen.dir/AutogenInfo.json", info)
    info = folder "/" info
    if (index(source, folder "/") == 1 || (readable(info) && includes_moc(source))) moc = info
    if (!readable(info)) moc = "-"
  }
  print source "\t" moc "\tcd \"" folder "\" && " command
}
