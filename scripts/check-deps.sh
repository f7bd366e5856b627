#!/usr/bin/env bash
# Checks which source folders include which. The folders are layered, highest first:
#
#   app > popup, webpage, homepage > process > logs > windows > store > toolkit
#
# A file in folder X may `#include "Y/..."` only when Y is X or a folder below X; popup, webpage and
# homepage do not include each other. Files under a tests/, bench/, fuzz/ or tools/ folder (and the
# top-level tests/ folder) may include anything. It also reports include cycles between folders.
#
# Usage: scripts/check-deps.sh [root]   (root defaults to the repository)
# Prints every offending line as `file: includes "path"` and every folder cycle, then a summary;
# exits 1 when there is any, 0 otherwise.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Folder and layer; a lower layer number is higher up.
layers="app 0
popup 1
webpage 1
homepage 1
process 2
logs 3
windows 4
store 5
toolkit 6"

folders=()
while read -r f _; do [ -d "$f" ] && folders+=("$f"); done <<<"$layers"
if [ ${#folders[@]} -eq 0 ]; then
  echo "check-deps: no source folders under $(pwd)" >&2
  exit 2
fi

# The non-exempt sources, one a line.
sources() {
  find "${folders[@]}" \
      \( -type d \( -name tests -o -name bench -o -name fuzz -o -name tools \) -prune \) -o \
      -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.inl' -o -name '*.c' \
                 -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.rc' \) -print | sort
}
files=$(sources | wc -l)

# Every quoted include, as file, path and the folder the included file is in. A path that exists
# beside the including file is taken from there (e.g. "resource_ids.h", "images/x.h",
# "../app/x.h"); any other path from the root, whose first part is then the folder.
resolved=$(sources | tr '\n' '\0' | xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    path=${rest#*\"}
    path=${path%%\"*}
    here=${file%/*}
    if [ -e "$here/$path" ]; then
      target=$(realpath -m --relative-to=. "$here/$path")
    elif [ "${path#*/}" = "$path" ]; then
      target="$here/$path"
    else
      target=$path
    fi
    printf '%s\t%s\t%s\n' "$file" "$path" "${target%%/*}"
  done || true)

printf '%s\n' "$resolved" | awk -F'\t' -v layers="$layers" -v nfiles="$files" '
BEGIN {
  n = split(layers, rows, "\n")
  for (i = 1; i <= n; i++) {
    split(rows[i], kv, " ")
    layer[kv[1]] = kv[2] + 0
  }
  bad = 0; cross = 0; nedges = 0
}
NF < 3 { next }
{
  file = $1; path = $2
  split(file, fp, "/"); from = fp[1]
  to = $3
  if (to == from) next
  cross++
  key = from SUBSEP to
  if (!(key in edge)) { edge[key] = file " includes \"" path "\""; nedges++ }
  if (!(to in layer) || layer[to] <= layer[from]) {
    print file ": includes \"" path "\""
    bad++
  }
}
END {
  # Folder-level cycles. Folders that reach each other form a group; for every folder in a group,
  # the shortest cycle through it (breadth-first search back to it), each distinct cycle once.
  m = 0
  for (f in layer) { m++; node[m] = f }
  for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (node[j] < node[i]) { t = node[i]; node[i] = node[j]; node[j] = t }
  for (i = 1; i <= m; i++) for (j = 1; j <= m; j++) reach[i, j] = ((node[i] SUBSEP node[j]) in edge)
  for (k = 1; k <= m; k++) for (i = 1; i <= m; i++) if (reach[i, k]) for (j = 1; j <= m; j++) if (reach[k, j]) reach[i, j] = 1
  groups = 0; cycles = 0
  for (i = 1; i <= m; i++) {
    if (!reach[i, i] || (i in group)) continue
    members = ""
    for (j = 1; j <= m; j++) if (reach[i, j] && reach[j, i]) { group[j] = i; members = members " " node[j] }
    groups++
    print "folders in a cycle:" members
  }
  for (i = 1; i <= m; i++) {
    if (!reach[i, i]) continue
    for (j = 1; j <= m; j++) { seen[j] = 0; prev[j] = 0 }
    head = 1; tail = 1; queue[1] = i; seen[i] = 1; found = 0
    while (head <= tail && !found) {
      u = queue[head++]
      for (v = 1; v <= m; v++) {
        if (!((node[u] SUBSEP node[v]) in edge)) continue
        if (v == i) { last = u; found = 1; break }
        if (!seen[v]) { seen[v] = 1; prev[v] = u; queue[++tail] = v }
      }
    }
    # The cycle in order, started at its first folder by name so a rotation prints once.
    len = 0; u = last
    while (u != i) { rev[++len] = u; u = prev[u] }
    cyc[1] = i
    for (j = 1; j <= len; j++) cyc[j + 1] = rev[len + 1 - j]
    len++
    start = 1
    for (j = 2; j <= len; j++) if (cyc[j] < cyc[start]) start = j
    for (j = 1; j <= len; j++) seq[j] = cyc[(start + j - 2) % len + 1]
    seq[len + 1] = seq[1]
    text = node[seq[1]]
    for (j = 2; j <= len + 1; j++) text = text " -> " node[seq[j]]
    if (text in printed) continue
    printed[text] = 1
    cycles++
    print "cycle: " text
    for (j = 1; j <= len; j++) print "  " edge[node[seq[j]], node[seq[j + 1]]]
  }
  printf "check-deps: %d source files, %d includes across folders, %d folder-to-folder edges, %d violations, %d folder cycles\n", nfiles, cross, nedges, bad, cycles
  exit (bad > 0 || cycles > 0) ? 1 : 0
}'
