#!/usr/bin/env bash
# Throw-away PostgreSQL, MariaDB and Firebird servers for the tests that need real databases.
#
#   test-services.sh start <build-dir>   start all three on loopback, write <build-dir>/services/services.env
#   test-services.sh stop  <build-dir>   stop them and remove their folders
#
# Every server lives in <build-dir>/services, listens on 127.0.0.1 only, on free high ports, with
# credentials made up at start. `start` first clears whatever a previous run left behind.
# The env file holds shell assignments of ZENTARO_TEST_PG, ZENTARO_TEST_MARIADB and
# ZENTARO_TEST_FIREBIRD, each a list of key=value pairs (host, port, user, password and the
# database: dbname, database or the Firebird database file). PostgreSQL's also names its psql program
# (psql) and, from version 15, the cheaper way for tests to make a database (strategy), Firebird's two
# empty databases that tests copy in place of making one (empty_utf8 in UTF8,
# empty_none without a character set).
set -Eeuo pipefail

usage() {
    echo "usage: $0 start|stop <build-dir>" >&2
    exit 2
}
[[ $# -eq 2 ]] || usage
action=$1
mkdir -p "$2"
base="$(cd "$2" && pwd)/services"
envfile="$base/services.env"

if [[ $(id -u) -eq 0 ]]; then
    as_pg=(runuser -u postgres --)  # PostgreSQL refuses to run as root
else
    as_pg=()
fi

log() { echo "test-services: $*" >&2; }

secret() { od -An -tx1 -N12 /dev/urandom | tr -d ' \n'; }

# key=value for the facts; a value holding a blank is single-quoted.
fact() {
    if [[ $2 == *" "* ]]; then
        printf "%s='%s'" "$1" "$2"
    else
        printf '%s=%s' "$1" "$2"
    fi
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

used_ports=()
free_port() {
    local p tries
    for ((tries = 0; tries < 200; tries++)); do
        p=$((20000 + RANDOM % 40000))
        [[ " ${used_ports[*]} " == *" $p "* ]] && continue
        port_in_use "$p" && continue
        used_ports+=("$p")
        echo "$p"
        return 0
    done
    log "no free port found"
    return 1
}

# wait_for <seconds> <command...>: retries the command every 0.2 s.
wait_for() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# Sends TERM to a pid from a pid file, but only when it is still the expected program.
stop_pid_file() {
    local file=$1 program=$2 pid
    [[ -f $file ]] || return 0
    pid=$(head -n1 "$file" | tr -dc '0-9')
    if [[ -n $pid && -r /proc/$pid/cmdline ]] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "$program"; then
        kill -TERM "$pid" 2>/dev/null || true
        wait_for 20 bash -c "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$file"
}

pg_bindir() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
    [[ -n $dir ]] || { log "PostgreSQL server programs not found"; return 1; }
    echo "$dir"
}

stop_all() {
    local pgdata=""
    [[ -f $base/pg.dir ]] && pgdata=$(cat "$base/pg.dir")
    if [[ -n $pgdata && -f $pgdata/postmaster.pid ]]; then
        "${as_pg[@]}" "$(pg_bindir)/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1 ||
            stop_pid_file "$pgdata/postmaster.pid" postgres
    fi
    stop_pid_file "$base/mariadb/mariadbd.pid" mariadbd
    stop_pid_file "$base/firebird/firebird.pid" firebird
    if [[ -n $pgdata && $pgdata != "$base"/* ]]; then
        rm -rf "$(dirname "$pgdata")"
    fi
    if [[ -f $base/mariadb/work.dir ]]; then
        rm -rf "$(cat "$base/mariadb/work.dir")"
    fi
    rm -rf "$base"
}

start_postgres() {
    local bin port pw dir
    bin=$(pg_bindir)
    port=$(free_port)
    pw=$(secret)
    dir=$base/pg
    mkdir -p "$dir"
    # The server's own user must reach the folder; a build tree under a private home may not allow it.
    if [[ ${#as_pg[@]} -gt 0 ]]; then
        chown postgres: "$dir"
        if ! "${as_pg[@]}" test -w "$dir"; then
            dir=$(mktemp -d /tmp/zentaro-pg.XXXXXX)
            chown postgres: "$dir"
        fi
    fi
    echo "$dir/data" >"$base/pg.dir"
    printf '%s\n' "$pw" >"$dir/pwfile"
    if [[ ${#as_pg[@]} -gt 0 ]]; then
        chown postgres: "$dir/pwfile"
    fi
    "${as_pg[@]}" "$bin/initdb" -D "$dir/data" -U zentaro --pwfile="$dir/pwfile" -A scram-sha-256 -E UTF8 \
        --locale=C --no-sync --no-instructions >"$dir/initdb.log" 2>&1 || {
        log "initdb failed:"
        tail -n 20 "$dir/initdb.log" >&2
        return 1
    }
    rm -f "$dir/pwfile"
    cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = ''
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 30
# The reverse-engineering benchmark makes and reads back 10,000 tables with their keys and indexes.
max_locks_per_transaction = 512
EOF
    "${as_pg[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null || {
        log "PostgreSQL did not start:"
        tail -n 20 "$dir/server.log" >&2
        return 1
    }
    PGPASSWORD=$pw psql -X -q -h 127.0.0.1 -p "$port" -U zentaro -d postgres -v ON_ERROR_STOP=1 \
        -c "CREATE DATABASE zentaro" >/dev/null
    # The program itself: the psql on the path is a wrapper that costs more processor time than the
    # client's whole run.
    pg_facts="host=127.0.0.1 port=$port dbname=zentaro user=zentaro password=$pw $(fact psql "$bin/psql")"
    # A copy of the files costs the server half the processor time of writing the template's pages
    # through its log, which version 15 does by default.
    if (($(basename "$(dirname "$bin")") >= 15)); then
        pg_facts+=" $(fact strategy FILE_COPY)"
    fi
}

start_mariadb() {
    local port pw dir work sock me
    port=$(free_port)
    pw=$(secret)
    dir=$base/mariadb
    me=$(id -un)
    mkdir -p "$dir"
    # The data folder and the socket go elsewhere when the installer could not handle the path (it
    # splits at blanks) or the socket path would not fit its 107 bytes.
    work=$dir
    if [[ $dir == *" "* ]] || ((${#dir} > 80)); then
        work=$(mktemp -d /tmp/zentaro-mariadb.XXXXXX)
        echo "$work" >"$dir/work.dir"
    fi
    mkdir -p "$work/data"
    sock=$work/mariadbd.sock
    mariadb-install-db --no-defaults --user="$me" --datadir="$work/data" --auth-root-authentication-method=socket \
        --skip-test-db >"$dir/install.log" 2>&1 || {
        log "mariadb-install-db failed:"
        tail -n 20 "$dir/install.log" >&2
        return 1
    }
    setsid mariadbd --no-defaults --user="$me" --datadir="$work/data" --socket="$sock" --port="$port" \
        --bind-address=127.0.0.1 --pid-file="$dir/mariadbd.pid" --log-error="$dir/server.log" \
        --skip-name-resolve --innodb-buffer-pool-size=32M --innodb-log-file-size=16M \
        --innodb-flush-log-at-trx-commit=0 --skip-innodb-doublewrite --skip-sync-frm \
        --character-set-server=utf8mb4 </dev/null >/dev/null 2>&1 &
    if ! wait_for 60 mariadb-admin --no-defaults --socket="$sock" -u "$me" ping; then
        log "MariaDB did not start:"
        tail -n 20 "$dir/server.log" >&2
        return 1
    fi
    mariadb --no-defaults --socket="$sock" -u "$me" <<EOF
CREATE USER 'zentaro'@'%' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON *.* TO 'zentaro'@'%' WITH GRANT OPTION;
CREATE DATABASE zentaro;
EOF
    mariadb_facts="host=127.0.0.1 port=$port database=zentaro user=zentaro password=$pw"
}

start_firebird_once() {
    local port pw dir fbroot
    port=$(free_port)
    pw=$(secret)
    dir=$base/firebird
    fbroot=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n1)
    [[ -n $fbroot && -x /usr/sbin/firebird ]] || { log "Firebird server not found"; return 1; }
    mkdir -p "$dir/lock" "$dir/data"
    # FIREBIRD makes this folder the server's root: its configuration, messages and character sets
    # are looked up here; plugins still come from the installed tree.
    ln -sf "$fbroot/firebird.msg" "$dir/firebird.msg"
    cp -r "$fbroot/intl" "$dir/intl"  # the server refuses a character-set module reached through a link
    if [[ -e $fbroot/plugins.conf ]]; then
        cp "$fbroot/plugins.conf" "$dir/plugins.conf"
    fi
    : >"$dir/databases.conf"
    cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
ServerMode = Super
DatabaseAccess = Restrict $dir/data
EOF
    export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/lock
    # Embedded access creates the user database before the server runs.
    isql-fb -q -user SYSDBA >"$dir/setup.log" 2>&1 <<EOF || true
CREATE DATABASE '$dir/security3.fdb';
CREATE USER SYSDBA PASSWORD '$pw' USING PLUGIN Srp;
COMMIT;
EOF
    setsid /usr/sbin/firebird </dev/null >"$dir/server.log" 2>&1 &
    echo $! >"$dir/firebird.pid"
    unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
    if ! wait_for 30 port_in_use "$port"; then
        log "Firebird did not start:"
        cat "$dir/setup.log" "$dir/server.log" >&2
        return 1
    fi
    isql-fb -q -user SYSDBA -password "$pw" >>"$dir/setup.log" 2>&1 <<EOF
CREATE DATABASE '127.0.0.1/$port:$dir/data/zentaro.fdb' DEFAULT CHARACTER SET UTF8;
EOF
    [[ -f $dir/data/zentaro.fdb ]] || {
        log "Firebird test database was not created:"
        cat "$dir/setup.log" >&2
        return 1
    }
    # Empty databases made by the server, kept outside the folder it serves: a copy is a new database
    # without the server's work of making one. Writes are not forced to the disk in a throw-away server.
    local file
    isql-fb -q -user SYSDBA -password "$pw" >>"$dir/setup.log" 2>&1 <<EOF
CREATE DATABASE '127.0.0.1/$port:$dir/data/empty_utf8.fdb' DEFAULT CHARACTER SET UTF8;
CREATE DATABASE '127.0.0.1/$port:$dir/data/empty_none.fdb';
EOF
    for file in zentaro empty_utf8 empty_none; do
        gfix -user SYSDBA -password "$pw" -write async "127.0.0.1/$port:$dir/data/$file.fdb" >>"$dir/setup.log" 2>&1 || {
            log "Firebird database $file was not set to unforced writes:"
            cat "$dir/setup.log" >&2
            return 1
        }
    done
    mkdir -p "$dir/empty"
    mv "$dir/data/empty_utf8.fdb" "$dir/data/empty_none.fdb" "$dir/empty/"
    firebird_facts="host=127.0.0.1 port=$port $(fact database "$dir/data/zentaro.fdb") user=SYSDBA password=$pw"
    firebird_facts+=" $(fact empty_utf8 "$dir/empty/empty_utf8.fdb") $(fact empty_none "$dir/empty/empty_none.fdb")"
}

# A server that did not come up (its port taken meanwhile by another program, a slow start) is
# stopped and started once more on another port.
start_firebird() {
    start_firebird_once && return 0
    log "starting Firebird once more"
    stop_pid_file "$base/firebird/firebird.pid" firebird
    rm -rf "$base/firebird"
    start_firebird_once
}

case $action in
start)
    stop_all
    mkdir -p "$base"
    trap 'log "start failed, stopping"; stop_all' ERR
    start_postgres
    start_mariadb
    start_firebird
    trap - ERR
    umask 077
    {
        printf 'export ZENTARO_TEST_PG=%q\n' "$pg_facts"
        printf 'export ZENTARO_TEST_MARIADB=%q\n' "$mariadb_facts"
        printf 'export ZENTARO_TEST_FIREBIRD=%q\n' "$firebird_facts"
    } >"$envfile"
    log "PostgreSQL, MariaDB and Firebird are up; facts in $envfile"
    ;;
stop)
    if [[ -d $base ]]; then
        stop_all
    fi
    ;;
*) usage ;;
esac
