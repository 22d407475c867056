// Compares the varnet package's answers with varnet-query's, for the Node
// tests (node_test.sh and npm_test.sh). Each case names what to ask and a
// file of what varnet-query answered:
//   machine ANSWERS      the machine's vendor(), model() and each field
//   table FILE ANSWERS   fromTable(FILE)'s, and its vendor() and model()
// ANSWERS holds varnet-query's --field ... --json line (or a line
// "<TAB>NAME<TAB>TEXT" for each field, its --field NAME, or "<TAB>NAME" where
// it had no answer), and for the machine
// its plain output before it (the vendor: and model: lines); a table's
// vendor() is its biosVendor or "UNKNOWN", its model() its
// systemProductName or "PC". Prints "ok", else each difference.
// Usage: node node_compare.js PACKAGE OUT|- CASE...  (OUT: a file for the
// report, where a pipe cannot take it, as under Wine)
'use strict';
const fs = require('fs');
const [packageFolder, out, ...args] = process.argv.slice(2);
const varnet = require(packageFolder);

function expected(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const json = lines.find((l) => l.startsWith('{'));
  const fields = json ? JSON.parse(json) : Object.fromEntries(lines.filter((l) => l.startsWith('\t'))
    .map((l) => [l.split('\t')[1], l.split('\t').slice(2).join('\t')]));
  // "<TAB>NAME" alone: the tool said it has no answer (and exited 1), which
  // the library gives as "" ("0" for the table's version numbers).
  const unknownVersion = ['smbiosMajorVersion', 'smbiosMinorVersion', 'dmiRevision'];
  for (const l of lines.filter((l) => /^\t[^\t]*$/.test(l))) {
    const name = l.slice(1);
    fields[name] = { noAnswer: unknownVersion.includes(name) ? '0' : '' };
  }
  const line = (key, otherwise) => {
    const found = lines.find((l) => l.startsWith(`${key}: `));
    return found ? JSON.parse(found.slice(key.length + 2)) : otherwise;
  };
  // The tool's JSON gives the numbers and an absent UUID as JSON: the library's text is their decimal text, or "".
  for (const [name, value] of Object.entries(fields)) {
    if (typeof value === 'number') fields[name] = String(value);
    else if (value === null) fields[name] = '';
    else if (typeof value === 'object') fields[name] = value.noAnswer;
  }
  return {
    vendor: line('vendor', fields.biosVendor || 'UNKNOWN'),
    model: line('model', fields.systemProductName || 'PC'),
    fields,
  };
}

function differences(what, reader, want) {
  const got = { vendor: reader.vendor(), model: reader.model(), fields: {} };
  for (const name of Object.keys(want.fields)) {
    try {
      got.fields[name] = reader.field(name);
    } catch (error) {
      got.fields[name] = `${error.name}: ${error.message}`;
    }
  }
  const bad = [];
  for (const key of ['vendor', 'model']) {
    if (got[key] !== want[key]) bad.push(`${what}: ${key} ${JSON.stringify(got[key])}, want ${JSON.stringify(want[key])}`);
  }
  for (const [name, text] of Object.entries(want.fields)) {
    if (got.fields[name] !== text) {
      bad.push(`${what}: ${name} ${JSON.stringify(got.fields[name])}, want ${JSON.stringify(text)}`);
    }
  }
  // fields() is each field() at once (once the package and the library know the same names).
  if (Object.keys(want.fields).length === varnet.fieldNames.length) {
    const all = reader.fields();
    if (JSON.stringify(all) !== JSON.stringify(Object.fromEntries(varnet.fieldNames.map((n) => [n, got.fields[n]])))) {
      bad.push(`${what}: fields() is not each field()`);
    }
  }
  return bad;
}

const bad = [];
let cases = 0;
for (let i = 0; i < args.length; cases++) {
  if (args[i] === 'machine') {
    bad.push(...differences('machine', varnet, expected(args[i + 1])));
    i += 2;
  } else if (args[i] === 'table') {
    bad.push(...differences(args[i + 1], varnet.fromTable(fs.readFileSync(args[i + 1])), expected(args[i + 2])));
    i += 3;
  } else {
    throw new Error(`no case ${args[i]}`);
  }
}
const report = bad.length ? bad.join('\n') : cases ? 'ok' : 'no case compared';
if (out === '-') console.log(report);
else fs.writeFileSync(out, `${report}\n`);
