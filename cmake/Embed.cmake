# tarnwick_embed(target name file): builds `file` into `target` as the
# embedded resource `name` (see os/EmbeddedResources.h). The program is
# relinked whenever the file changes.
function(tarnwick_embed target name file)
  string(MAKE_C_IDENTIFIER "${target}_${name}" id)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embed_${id}.cpp)
  file(WRITE ${source}.in
"// Generated: embeds ${name}.
#include \"os/EmbeddedResources.h\"
asm(\".section .rodata.embed_${id},\\\"a\\\"\\n\"
    \".balign 16\\n\"
    \"embed_${id}_begin:\\n\"
    \".incbin \\\"@EMBED_FILE@\\\"\\n\"
    \"embed_${id}_end:\\n\"
    \".byte 0\\n\"
    \".previous\\n\");
extern \"C\" const unsigned char embed_${id}_begin[];
extern \"C\" const unsigned char embed_${id}_end[];
OS_EMBEDDED_RESOURCE(entry_${id}, \"${name}\", embed_${id}_begin, embed_${id}_end);
")
  set(EMBED_FILE ${file})
  configure_file(${source}.in ${source} @ONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${file})
  target_sources(${target} PRIVATE ${source})
endfunction()
