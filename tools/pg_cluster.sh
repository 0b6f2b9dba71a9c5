#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests, CI and local trials: its own
# folder, a private port on 127.0.0.1 and its Unix socket in that folder.
# Run as root, the server runs as the postgres user (PostgreSQL refuses root).
#
#   tools/pg_cluster.sh start DIR [PORT]   # prints postgresql://postgres@127.0.0.1:PORT/ringfall
#   tools/pg_cluster.sh stop DIR           # fast shutdown
#   tools/pg_cluster.sh kill DIR           # immediate shutdown (like a crash)
#   tools/pg_cluster.sh restart DIR        # stop, then start on the same port
#   tools/pg_cluster.sh status DIR
#   tools/pg_cluster.sh sql DIR DATABASE 'SQL'   # rows on stdout, fields split by |
#   tools/pg_cluster.sh dump DIR DATABASE        # pg_dump of the database (a backup)
#
# RINGFALL_PG_FSYNC=off skips flushing to disk (faster; for tests only: a
# machine crash may lose data, a server crash does not).
set -euo pipefail

usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[[ $# -ge 2 ]] || usage
command=$1
dir=$2
port=${3:-}
[[ "$command" == sql || "$command" == dump ]] && port=

bin=${PG_BIN:-}
if [[ -z "$bin" ]]; then
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
fi
if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
  echo "pg_cluster: PostgreSQL's server programs are not installed (Debian package postgresql)" >&2
  exit 3
fi

as_owner=()
if [[ $(id -u) -eq 0 ]]; then as_owner=(runuser -u postgres --); fi
run() { "${as_owner[@]}" "$@"; }

data="$dir/data"
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

start() {
  mkdir -p "$dir"
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres "$dir"
    if ! runuser -u postgres -- test -x "$dir"; then
      echo "pg_cluster: the postgres user cannot reach $dir (a parent folder is closed to it)" >&2
      exit 1
    fi
  fi
  chmod 700 "$dir"
  if [[ ! -f "$data/PG_VERSION" ]]; then
    run "$bin/initdb" -D "$data" -U postgres --auth=trust -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    cat >>"$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
max_connections = 300
shared_buffers = 128MB
fsync = ${RINGFALL_PG_FSYNC:-on}
logging_collector = off
CONF
    echo "${port:-$(free_port)}" >"$dir/port"
  fi
  # A port picked here may be taken by someone else before the server binds
  # it (clusters of tests starting side by side): then pick another.
  local tries=0
  until run "$bin/pg_ctl" -D "$data" -l "$dir/server.log" -o "-p $(cat "$dir/port")" -w -t 30 start >/dev/null; do
    tries=$((tries + 1))
    if [[ -n "$port" || $tries -ge 3 ]] || ! grep -q "could not bind\|could not create any TCP/IP sockets" "$dir/server.log"; then
      tail -20 "$dir/server.log" >&2
      exit 1
    fi
    free_port >"$dir/port"
  done
  port=$(cat "$dir/port")
  if ! run "$bin/psql" -h "$dir" -p "$port" -U postgres -d postgres -tAc \
      "SELECT 1 FROM pg_database WHERE datname = 'ringfall'" | grep -q 1; then
    run "$bin/psql" -h "$dir" -p "$port" -U postgres -d postgres -qc "CREATE DATABASE ringfall" >/dev/null
  fi
  echo "postgresql://postgres@127.0.0.1:$port/ringfall"
}

stop() {  # mode
  [[ -f "$data/PG_VERSION" ]] || return 0
  run "$bin/pg_ctl" -D "$data" -m "$1" -w -t 30 stop >/dev/null 2>&1 || true
}

case "$command" in
  start) start ;;
  stop) stop fast ;;
  kill) stop immediate ;;
  restart) stop fast; start ;;
  status) run "$bin/pg_ctl" -D "$data" status ;;
  sql)
    [[ $# -eq 4 ]] || usage
    run "$bin/psql" -X -h "$dir" -p "$(cat "$dir/port")" -U postgres -d "$3" -v ON_ERROR_STOP=1 -qtA -F '|' -c "$4" ;;
  dump)
    [[ $# -eq 3 ]] || usage
    run "$bin/pg_dump" -h "$dir" -p "$(cat "$dir/port")" -U postgres "$3" ;;
  *) usage ;;
esac
