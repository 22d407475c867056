// Types of the varnet package: the machine's answers, and a saved table's.

/** The names that field() takes, in the library's order. */
export type FieldName =
  | 'smbiosMajorVersion'
  | 'smbiosMinorVersion'
  | 'dmiRevision'
  | 'biosVendor'
  | 'biosVersion'
  | 'biosReleaseDate'
  | 'biosRelease'
  | 'ecFirmwareRelease'
  | 'systemManufacturer'
  | 'systemProductName'
  | 'systemVersion'
  | 'systemSerialNumber'
  | 'systemUuid'
  | 'systemSkuNumber'
  | 'systemFamily'
  | 'boardManufacturer'
  | 'boardProduct'
  | 'boardVersion'
  | 'boardSerialNumber'
  | 'boardAssetTag'
  | 'boardLocationInChassis'
  | 'chassisManufacturer'
  | 'chassisType'
  | 'chassisVersion'
  | 'chassisSerialNumber'
  | 'chassisAssetTag'
  | 'chassisSkuNumber'
  | 'oemString1'
  | 'oemString2'
  | 'oemString3'
  | 'oemString4'
  | 'source'
  | 'computerMaker'
  | 'computerModel'
  | 'computerName'
  | 'hardwareId0'
  | 'hardwareId1'
  | 'hardwareId2'
  | 'hardwareId3'
  | 'hardwareId4'
  | 'hardwareId5'
  | 'hardwareId6'
  | 'hardwareId7'
  | 'hardwareId8'
  | 'hardwareId9'
  | 'hardwareId10'
  | 'hardwareId11'
  | 'hardwareId12'
  | 'hardwareId13'
  | 'hardwareId14'
  | 'virtualization'
  | 'computerKind'
  | 'identitySource';

/** Every field by name, as field() answers it ("" where the firmware gave none). */
export type Fields = { [Name in FieldName]: string };

/** What a machine, or a saved table, answers. */
export interface DeviceInfo {
  /** The BIOS vendor, or "UNKNOWN". */
  vendor(): string;
  /** The system's product name, or "PC". */
  model(): string;
  /**
   * The field called `name` ("" where the firmware gave none). A TypeError
   * (code ERR_INVALID_ARG_TYPE) for a name that is not a string; a
   * RangeError (code ERR_VARNET_UNKNOWN_FIELD, with `nearest`, the nearest
   * name, when one is close) for a name the library does not know.
   */
  field(name: FieldName): string;
  /** Every field, in the library's order. */
  fields(): Fields;
  /** hardwareId0 to hardwareId14 ("" for one whose parts the firmware lacks). */
  hardwareIds(): string[];
  /** The names that field() takes, in the library's order. */
  readonly fieldNames: readonly FieldName[];
}

/** The error a RangeError for an unknown field name is. */
export interface UnknownFieldError extends RangeError {
  code: 'ERR_VARNET_UNKNOWN_FIELD';
  /** The known name nearest to the one asked for, if any is close. */
  nearest?: FieldName;
}

export declare function vendor(): string;
export declare function model(): string;
export declare function field(name: FieldName): string;
export declare function fields(): Fields;
export declare function hardwareIds(): string[];
export declare const fieldNames: readonly FieldName[];
/**
 * A saved table held as bytes: the layout GetSystemFirmwareTable('RSMB')
 * returns, or on Linux a flattened device
 * tree (.dtb). A TypeError with code ERR_VARNET_UNKNOWN_FORMAT for bytes that
 * are neither; a RangeError with code ERR_VARNET_NO_MEMORY when memory is short.
 */
export declare function fromTable(bytes: Uint8Array | ArrayBuffer): DeviceInfo;
