'use strict';
// Varnet from Node.js: which computer is this? The vendor and the model, and
// every other field of the firmware's record, as strings; and the same for a
// saved table held as bytes (fromTable).
//
// The addon is prebuilds/<platform>-<arch>/varnet.node, beside the Varnet
// library it loads (libvarnet.so.1 or varnet.dll): one folder per platform
// this package ships for.
const path = require('path');

const PLATFORMS = ['linux-x64', 'linux-arm64', 'linux-arm', 'win32-x64', 'win32-ia32', 'win32-arm64'];

function loadAddon() {
  const platform = `${process.platform}-${process.arch}`;
  if (!PLATFORMS.includes(platform)) {
    throw new Error(`varnet: no prebuilt addon for ${platform} (this package has ${PLATFORMS.join(', ')})`);
  }
  return require(path.join(__dirname, 'prebuilds', platform, 'varnet.node'));
}
const addon = loadAddon();

const HARDWARE_ID_COUNT = 15;
// The names field() takes, in the library's order. The library lists them
// nowhere a program can ask, so the package keeps its own list; the tests
// hold it equal to varnet-query --list-fields.
const fieldNames = Object.freeze([
  'smbiosMajorVersion', 'smbiosMinorVersion', 'dmiRevision',
  'biosVendor', 'biosVersion', 'biosReleaseDate', 'biosRelease', 'ecFirmwareRelease',
  'systemManufacturer', 'systemProductName', 'systemVersion', 'systemSerialNumber',
  'systemUuid', 'systemSkuNumber', 'systemFamily',
  'boardManufacturer', 'boardProduct', 'boardVersion', 'boardSerialNumber',
  'boardAssetTag', 'boardLocationInChassis',
  'chassisManufacturer', 'chassisType', 'chassisVersion', 'chassisSerialNumber',
  'chassisAssetTag', 'chassisSkuNumber',
  'oemString1', 'oemString2', 'oemString3', 'oemString4',
  'source',
  'computerMaker', 'computerModel', 'computerName',
  ...Array.from({ length: HARDWARE_ID_COUNT }, (_, i) => `hardwareId${i}`),
  'virtualization', 'computerKind', 'identitySource',
]);
const known = new Set(fieldNames);
const hardwareIdNames = fieldNames.filter((name) => name.startsWith('hardwareId'));
// Beyond any name: not worth comparing, and cut short in a message.
const LONGEST_SHOWN = 64;

// How alike two strings are, 0 to 1: twice the characters of their matching
// blocks over both lengths, the blocks found as the longest common run, then
// the same on each side of it.
function likeness(a, b) {
  const matched = (aStart, aEnd, bStart, bEnd) => {
    let best = 0, bestA = aStart, bestB = bStart;
    for (let i = aStart; i < aEnd; i++) {
      for (let j = bStart; j < bEnd; j++) {
        let k = 0;
        while (i + k < aEnd && j + k < bEnd && a[i + k] === b[j + k]) k++;
        if (k > best) [best, bestA, bestB] = [k, i, j];
      }
    }
    if (best === 0) return 0;
    return best + matched(aStart, bestA, bStart, bestB) + matched(bestA + best, aEnd, bestB + best, bEnd);
  };
  const total = a.length + b.length;
  return total ? (2 * matched(0, a.length, 0, b.length)) / total : 1;
}

// The field name nearest to `name`: the same but for case, else the first
// that holds it, else the closest spelling (at least 0.6 alike); undefined
// when none is close.
function nearestFieldName(name) {
  if (name.length > LONGEST_SHOWN) return undefined;
  const lower = name.toLowerCase();
  const same = fieldNames.find((known) => known.toLowerCase() === lower);
  if (same) return same;
  const holding = lower.length >= 3 && fieldNames.find((known) => known.toLowerCase().includes(lower));
  if (holding) return holding;
  let nearest, best = 0.6; // the least likeness that counts
  for (const known of fieldNames) {
    const score = likeness(known.toLowerCase(), lower);
    // Of equal scores, the name that sorts last wins, as in the Python binding.
    const later = nearest === undefined || known.toLowerCase() > nearest.toLowerCase();
    if (score > best || (score === best && later)) [nearest, best] = [known, score];
  }
  return nearest;
}

function codedError(Type, code, message) {
  const error = new Type(message);
  error.code = code;
  return error;
}

function unknownField(name) {
  const shown = JSON.stringify(name.length <= LONGEST_SHOWN ? name : `${name.slice(0, LONGEST_SHOWN - 3)}...`);
  if (known.has(name)) {
    return codedError(RangeError, 'ERR_VARNET_UNKNOWN_FIELD',
      `${shown} is a field of a newer Varnet than the library loaded`);
  }
  const nearest = nearestFieldName(name);
  const error = codedError(RangeError, 'ERR_VARNET_UNKNOWN_FIELD', nearest === undefined
    ? `no field ${shown} (varnet.fieldNames lists them)`
    : `no field ${shown}: did you mean ${JSON.stringify(nearest)}?`);
  error.nearest = nearest;
  return error;
}

// A reader's field(): the name checked, then asked of `ask`.
function fieldOf(ask) {
  return (name) => {
    if (typeof name !== 'string') {
      throw codedError(TypeError, 'ERR_INVALID_ARG_TYPE',
        `a field name is a string, not ${name === null ? 'null' : typeof name}`);
    }
    const text = known.has(name) ? ask(name) : null;
    if (text === null) throw unknownField(name);
    return text;
  };
}

// The calls a machine and a table share, over their field().
function reader(field, vendor, model) {
  return Object.freeze({
    vendor,
    model,
    field,
    fields: () => Object.fromEntries(fieldNames.map((name) => [name, field(name)])),
    hardwareIds: () => hardwareIdNames.map(field),
    fieldNames,
  });
}

const machine = reader(fieldOf(addon.field), addon.vendor, addon.model);

// A saved table held as bytes (a Buffer, another Uint8Array or an
// ArrayBuffer): a raw table (.rsmb), in the layout that Windows'
// GetSystemFirmwareTable('RSMB') returns, or on Linux a flattened device
// tree (.dtb).
// Its answers are the library's for a machine with that table. The bytes are
// not kept.
function fromTable(bytes) {
  if (bytes instanceof ArrayBuffer) bytes = new Uint8Array(bytes);
  if (!(bytes instanceof Uint8Array)) {
    throw codedError(TypeError, 'ERR_INVALID_ARG_TYPE', 'a table is a Buffer, a Uint8Array or an ArrayBuffer');
  }
  // Bytes another thread may change while the library reads them: a copy.
  if (typeof SharedArrayBuffer !== 'undefined' && bytes.buffer instanceof SharedArrayBuffer) {
    bytes = new Uint8Array(bytes);
  }
  const table = addon.openTable(bytes);
  if (table === -2) throw codedError(RangeError, 'ERR_VARNET_NO_MEMORY', 'out of memory for the table');
  if (typeof table === 'number') {
    throw codedError(TypeError, 'ERR_VARNET_UNKNOWN_FORMAT',
      'not a saved table (nor, on Linux, a flattened device tree)');
  }
  const field = fieldOf((name) => addon.tableField(table, name));
  return reader(field, () => field('biosVendor') || 'UNKNOWN', () => field('systemProductName') || 'PC');
}

module.exports = { ...machine, fromTable };
