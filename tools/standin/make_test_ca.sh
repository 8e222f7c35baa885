#!/usr/bin/env bash
# Makes a throw-away certificate authority and a loopback server certificate for
# tidewatch-standin, in the folder given (created when missing):
#   ca.pem          the authority's certificate: the application trusts it through TIDEWATCH_CA_FILE
#   server.pem      the server certificate (SAN IP:127.0.0.1, IP:::1, DNS:localhost), for --cert
#   server.key      its key, for --key
# A trusted authority is a way into every TLS connection of the program that trusts it, so this
# one can vouch for the loopback names only (name constraints), and its key is deleted as soon
# as the server certificate is signed: nothing else can ever be signed with it.
# With --refused it also writes refused/: server certificates that a client trusting ca.pem must
# refuse, each with its key (NAME.pem, NAME.key), for the tests of that refusal:
#   self-signed     signed with its own key, for the loopback names
#   other-ca        for the loopback names, by a second throw-away authority (whose key goes too)
#   other-host      by this authority, for localhost only: not for 127.0.0.1
#   expired         by this authority, for the loopback names, valid in January 2020 only
#   client-only     by this authority, for the loopback names, for client authentication only
# Usage: make_test_ca.sh [--refused] DIR [DAYS]     (DAYS: validity, default 30)
set -euo pipefail

refused=
if [ "${1:-}" = "--refused" ]; then
  refused=1
  shift
fi
if [ $# -lt 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  echo "usage: $0 [--refused] DIR [DAYS]" >&2
  exit 2
fi
dir=$1
days=${2:-30}
command -v openssl >/dev/null || { echo "make_test_ca.sh: openssl is needed" >&2; exit 1; }
umask 077
mkdir -p "$dir"
cd "$dir"
rm -f ca.key  # left by older versions of this script

tmp=$(mktemp -d "${TMPDIR:-/tmp}/standin-ca.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/ca.cnf" <<'EOF'
[req]
distinguished_name = dn
prompt = no
[dn]
C = PT
O = tidewatch-standin
CN = tidewatch-standin test CA
[ext]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
nameConstraints = critical, permitted;DNS:localhost, permitted;IP:127.0.0.1/255.255.255.255, permitted;IP:::1/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff
subjectKeyIdentifier = hash
EOF

cat >"$tmp/server.cnf" <<'EOF'
[req]
distinguished_name = dn
prompt = no
[dn]
C = PT
O = tidewatch-standin
CN = localhost
[ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, IP:::1, DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
EOF

openssl ecparam -name prime256v1 -genkey -noout -out "$tmp/ca.key" 2>/dev/null
openssl ecparam -name prime256v1 -genkey -noout -out server.key 2>/dev/null

# The CA: self-signed through a request, so that the start date can be set.
openssl req -new -key "$tmp/ca.key" -config "$tmp/ca.cnf" -out "$tmp/ca.csr"
openssl x509 -req -in "$tmp/ca.csr" -signkey "$tmp/ca.key" -extfile "$tmp/ca.cnf" -extensions ext \
  -days "$days" -sha256 -set_serial "0x$(openssl rand -hex 8)" -out ca.pem 2>/dev/null

openssl req -new -key server.key -config "$tmp/server.cnf" -out "$tmp/server.csr"
openssl x509 -req -in "$tmp/server.csr" -CA ca.pem -CAkey "$tmp/ca.key" -extfile "$tmp/server.cnf" \
  -extensions ext -days "$days" -sha256 -set_serial "0x$(openssl rand -hex 8)" -out server.pem 2>/dev/null

# sign NAME ISSUER_KEY ISSUER EXTENSIONS [DATES...]: refused/NAME.pem, for a new key, signed by
# ISSUER through "openssl ca", whose dates (unlike those of "openssl x509") may lie in the past.
sign() {
  local name=$1 issuer_key=$2 issuer=$3 extensions=$4
  shift 4
  openssl ecparam -name prime256v1 -genkey -noout -out "refused/$name.key" 2>/dev/null
  openssl req -new -key "refused/$name.key" -config "$tmp/server.cnf" -out "$tmp/$name.csr"
  rm -rf "$tmp/issued"
  mkdir "$tmp/issued"
  : >"$tmp/issued/index.txt"
  openssl rand -hex 8 >"$tmp/issued/serial"
  printf '%s\n' '[ca]' 'default_ca = issuer' '[issuer]' "database = $tmp/issued/index.txt" \
    "new_certs_dir = $tmp/issued" "serial = $tmp/issued/serial" 'default_md = sha256' 'policy = any' \
    'unique_subject = no' '[any]' 'commonName = supplied' >"$tmp/issuer.cnf"
  openssl ca -batch -notext -config "$tmp/issuer.cnf" -keyfile "$issuer_key" -cert "$issuer" \
    -in "$tmp/$name.csr" -extfile "$tmp/server.cnf" -extensions "$extensions" -out "refused/$name.pem" \
    "$@" 2>/dev/null
}

if [ -n "$refused" ]; then
  mkdir -p refused
  cat >>"$tmp/server.cnf" <<'EOF'
[localhost_only]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[client_only]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = IP:127.0.0.1, IP:::1, DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
EOF
  sign other-host "$tmp/ca.key" ca.pem localhost_only -days "$days"
  sign client-only "$tmp/ca.key" ca.pem client_only -days "$days"
  sign expired "$tmp/ca.key" ca.pem ext -startdate 20200101000000Z -enddate 20200201000000Z
fi

# The authority's key goes now, not only at exit.
rm -f "$tmp/ca.key"

if [ -n "$refused" ]; then
  openssl ecparam -name prime256v1 -genkey -noout -out refused/self-signed.key 2>/dev/null
  openssl req -new -x509 -key refused/self-signed.key -config "$tmp/server.cnf" -extensions ext \
    -days "$days" -sha256 -out refused/self-signed.pem 2>/dev/null
  sed 's/^CN = .*/CN = tidewatch-standin second test CA/' "$tmp/ca.cnf" >"$tmp/other-ca.cnf"
  openssl ecparam -name prime256v1 -genkey -noout -out "$tmp/other-ca.key" 2>/dev/null
  openssl req -new -x509 -key "$tmp/other-ca.key" -config "$tmp/other-ca.cnf" -extensions ext \
    -days "$days" -sha256 -out "$tmp/other-ca.pem"
  sign other-ca "$tmp/other-ca.key" "$tmp/other-ca.pem" ext -days "$days"
  rm -f "$tmp/other-ca.key"
  chmod 644 refused/*.pem
  chmod 600 refused/*.key
fi

chmod 644 ca.pem server.pem
chmod 600 server.key
openssl verify -CAfile ca.pem server.pem >/dev/null
echo "$dir/ca.pem"
