# cmake -DINPUT=f.bin -DOUTPUT=f.cpp -DSYMBOL=name -P embed_binary.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes
                     "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}\n#include <cstddef>\n#include <cstdint>\n"
                     "namespace engine {\nextern const uint8_t ${SYMBOL}[];\n"
                     "extern const size_t ${SYMBOL}Size;\n"
                     "const uint8_t ${SYMBOL}[] = {\n${bytes}};\n"
                     "const size_t ${SYMBOL}Size = ${size};\n}  // namespace engine\n")
