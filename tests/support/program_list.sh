# Sourced by test scripts that go through every program: the names of programs.txt, the one list
# of programs, in its order.

# Prints the names, one a line; fails when programs.txt cannot be read or names no program.
program_names() {
  local names
  names=$(cut -f1 "$(dirname "${BASH_SOURCE[0]}")/../../programs.txt") || return 1
  [[ -n "$names" ]] || { echo "programs.txt names no program" >&2; return 1; }
  echo "$names"
}
