# bench/extract.sh times tools/kestrin-extract against unzip as whole
# processes; it builds nothing, so the bench build makes what it runs.
add_custom_target(bench_extract_tools ALL DEPENDS kestrin-extract kestrin-packer help-archives)
