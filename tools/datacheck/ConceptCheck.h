// The hints of the archive: every concept named in "concept.names" has a
// text, and its animation script reads (cave sections as 5 x 5 hint caves,
// known commands with their arguments); every level's trigger list names
// only known concepts and gives each trigger its rectangle.
#pragma once

class java_lang_String;
class kavrel_Concepts;
class rt_Resources;

namespace datacheck {

// The archive's concepts as the game reads them (global parameters with the
// hint file behind); the faults found are reported and counted in faults.
kavrel_Concepts* loadConcepts(rt_Resources* archive, int& faults);
// The faults of a level's trigger list, or null.
java_lang_String* triggerFaults(kavrel_Concepts* concepts, java_lang_String* list);

}  // namespace datacheck
