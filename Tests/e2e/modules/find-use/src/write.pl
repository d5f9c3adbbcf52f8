open(my $out, '>', $ARGV[0]) or die "$ARGV[0]: $!";
printf $out "#define PERL_SAYS \"perl %vd\"\n", $^V;
