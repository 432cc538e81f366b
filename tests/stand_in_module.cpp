// A library of no use to the programs: loaded in place of the plots' module,
// it has no factory to find. The tests rename it over the module.
extern "C" int mcquad_stand_in_module() { return 1; }
