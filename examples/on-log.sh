#!/bin/sh
# Opened by the track log after each entry with the log file's name and,
# when a cover is written, the cover's name, each as one argument however
# it is spelt. Writes down what it was given next to the log.
log=$1
cover=${2-}
out=$(dirname -- "$log")/on-log.txt
{
  printf 'entry: %s\n' "$(head -n 1 -- "$log")"
  if [ -n "$cover" ] && [ -s "$cover" ]; then
    printf 'cover: %s (%s bytes)\n' "$cover" "$(wc -c < "$cover" | tr -d ' ')"
  fi
} >> "$out"
