/* Only ever run through the preprocessor: the binding's own list of entry points, expanded,
   names the functions of the stub library, whatever the list's layout. */
#include "binding/AVCodecEntries.h"
#define MF_ENTRY_NAME(name) mf_entry_name name
MF_AVCODEC_ENTRIES(MF_ENTRY_NAME)
