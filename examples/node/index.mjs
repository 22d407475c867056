// The ESM entry point: the same module as index.js.
import varnet from './index.js';

export const { vendor, model, field, fields, hardwareIds, fieldNames, fromTable } = varnet;
export default varnet;
