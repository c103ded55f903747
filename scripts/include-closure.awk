# Reads syntax-check commands (one a line: `cd "folder" && compiler flags... -c source`) and prints, for each, the
# source and every file of the checkout or the build folder that it includes, directly or through other files, as
# the compiler would find them: "source<TAB>file file ...". Every #include line counts, also one inside #if, so the
# list may hold more than the compiler reads, never less. Headers found outside `top` and `build` are the system's
# and are not followed.
# Variables: top, build (absolute folders, no trailing slash).

function normalize(path,    parts, n, i, out, depth, kept) {
  n = split(path, parts, "/")
  depth = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (depth > 0) depth--; continue }
    kept[++depth] = parts[i]
  }
  out = ""
  for (i = 1; i <= depth; i++) out = out "/" kept[i]
  return out == "" ? "/" : out
}

function folder_of(path) {
  sub(/\/[^\/]*$/, "", path)
  return path
}

function ours(path) {
  return index(path, top "/") == 1 || index(path, build "/") == 1
}

function exists(path,    line, status) {
  if (path in present) return present[path]
  status = (getline line < path)
  close(path)
  present[path] = status >= 0
  return present[path]
}

# The includes of a file, read once: "q name" for "name", "a name" for <name>, one an element of SUBSEP-joined text.
function includes_of(file,    line, list, name) {
  if (file in includes) return includes[file]
  list = ""
  while ((getline line < file) > 0) {
    if (line !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    if (substr(line, 1, 1) == "\"") { name = substr(line, 2); sub(/".*$/, "", name); name = "q " name }
    else { name = substr(line, 2); sub(/>.*$/, "", name); name = "a " name }
    list = list == "" ? name : list SUBSEP name
  }
  close(file)
  includes[file] = list
  return list
}

# Where the compiler takes an include from: an absolute name as it stands; else the includer's folder first for
# "name", then the -iquote folders for "name", then the -I folders. "" when it is a system header or not found.
function resolve(includer, entry, quotes, dirs,    key, kind, name, found, n, i, list) {
  key = folder_of(includer) SUBSEP entry SUBSEP quotes SUBSEP dirs
  if (key in resolved) return resolved[key]
  kind = substr(entry, 1, 1)
  name = substr(entry, 3)
  found = ""
  if (substr(name, 1, 1) == "/") {
    if (exists(normalize(name))) found = normalize(name)
  } else if (kind == "q") {
    if (exists(normalize(folder_of(includer) "/" name))) found = normalize(folder_of(includer) "/" name)
    n = split(quotes, list, SUBSEP)
    for (i = 1; found == "" && i <= n; i++) if (exists(normalize(list[i] "/" name))) found = normalize(list[i] "/" name)
  }
  n = substr(name, 1, 1) == "/" ? 0 : split(dirs, list, SUBSEP)
  for (i = 1; found == "" && i <= n; i++) if (exists(normalize(list[i] "/" name))) found = normalize(list[i] "/" name)
  if (found != "" && !ours(found)) found = ""
  resolved[key] = found
  return found
}

{
  line = $0
  sub(/^cd "[^"]*" && /, "", line)
  n = split(line, word, /[ \t]+/)
  quotes = ""; dirs = ""
  for (i = 1; i < n; i++) {
    if (word[i] == "-I" || word[i] == "-iquote") { flag = word[i]; value = word[++i] }
    else if (word[i] ~ /^-I./) { flag = "-I"; value = substr(word[i], 3) }
    else if (word[i] ~ /^-iquote./) { flag = "-iquote"; value = substr(word[i], 8) }
    else continue
    value = normalize(value)
    if (flag == "-I") dirs = dirs == "" ? value : dirs SUBSEP value
    else quotes = quotes == "" ? value : quotes SUBSEP value
  }
  source = normalize(word[n])

  split("", seen)
  depth = 0
  stack[++depth] = source
  seen[source] = 1
  out = source
  while (depth > 0) {
    file = stack[depth--]
    count = split(includes_of(file), entries, SUBSEP)
    for (k = 1; k <= count; k++) {
      target = resolve(file, entries[k], quotes, dirs)
      if (target == "" || target in seen) continue
      seen[target] = 1
      out = out " " target
      stack[++depth] = target
    }
  }
  print source "\t" out
}
