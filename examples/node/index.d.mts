// Types of the ESM entry point: those of index.js, and the module as its default.
import * as varnet from './index.js';

export * from './index.js';
export default varnet;
