/** Which computer is this? The vendor, the model and every field of the firmware's record. */
module dev.varnet {
    requires com.sun.jna;
    exports dev.varnet;
}
