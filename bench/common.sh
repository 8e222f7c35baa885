# Sourced by each benchmark's run.sh after it has set source_dir.
#   bench_build_dir [folder]        the build folder to use (build/ of the checkout by default)
#   bench_build <folder> <target>... builds what the benchmark runs, its errors shown; a folder not
#                                    configured yet is built whole as scripts/build makes it. The
#                                    suite's smoke runs (TW_BENCH_BUILT=1) come after the build.
bench_build_dir() {
  realpath -m "${1:-$source_dir/build}"
}

bench_build() {
  local build=$1
  shift
  [ "${TW_BENCH_BUILT:-}" = 1 ] && return 0
  if [ ! -f "$build/build.ninja" ]; then
    TW_BUILD_DIR="$build" "$source_dir/scripts/build"
    return
  fi
  cmake --build "$build" --target "$@"
}
