# Reads "source<TAB>moc<TAB>command" lines and prints "source<TAB>command", the source relative to the source
# folder (a generated one as @build/...) and the folders in the command as strip() writes them, so that two
# checkouts' commands compare. Run with include-strip.awk.

{
  source = strip($1)
  sub(/^@top\//, "", source)
  print source "\t" strip($3)
}
