# strip(text): text with the build folder written as @build and the source folder as @top, so that what two
# checkouts or build folders say compares. The build folder first: it may lie inside the source folder.
# Variables: top, build (absolute folders, no trailing slash).

function strip(text,    out, at) {
  out = ""
  while ((at = index(text, build)) > 0) {
    out = out substr(text, 1, at - 1) "@build"
    text = substr(text, at + length(build))
  }
  text = out text
  out = ""
  while ((at = index(text, top)) > 0) {
    out = out substr(text, 1, at - 1) "@top"
    text = substr(text, at + length(top))
  }
  return out text
}
