#!/usr/bin/env bash
# Makes a throw-away certificate authority and a loopback server certificate for
# tidewatch-standin, in the folder given (created when missing):
#   ca.pem          the authority's certificate: the application trusts it through TIDEWATCH_CA_FILE
#   server.pem      the server certificate (SAN IP:127.0.0.1, IP:::1, DNS:localhost), for --cert
#   server.key      its key, for --key
# A trusted authority is a way into every TLS connection of the program that trusts it, so this
# one can vouch for the loopback names only (name constraints), and its key is deleted as soon
# as the server certificate is signed: nothing else can ever be signed with it.
# Usage: make_test_ca.sh DIR [DAYS]     (DAYS: validity, default 30)
set -euo pipefail

if [ $# -lt 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  echo "usage: $0 DIR [DAYS]" >&2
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

# The authority's key goes now, not only at exit.
rm -f "$tmp/ca.key"
chmod 644 ca.pem server.pem
chmod 600 server.key
openssl verify -CAfile ca.pem server.pem >/dev/null
echo "$dir/ca.pem"
