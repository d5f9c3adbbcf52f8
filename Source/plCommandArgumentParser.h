/* Generated from Source/plCommandArgumentParser.y by bison; do not edit by hand, run "make parsers". */
/* A Bison parser, made by GNU Bison 3.8.2.  */

/* Bison interface for Yacc-like parsers in C

   Copyright (C) 1984, 1989-1990, 2000-2015, 2018-2021 Free Software Foundation,
   Inc.

   This program is free software: you can redistribute it and/or modify
   it under the terms of the GNU General Public License as published by
   the Free Software Foundation, either version 3 of the License, or
   (at your option) any later version.

   This program is distributed in the hope that it will be useful,
   but WITHOUT ANY WARRANTY; without even the implied warranty of
   MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
   GNU General Public License for more details.

   You should have received a copy of the GNU General Public License
   along with this program.  If not, see <https://www.gnu.org/licenses/>.  */

/* As a special exception, you may create a larger work that contains
   part or all of the Bison parser skeleton and distribute that work
   under terms of your choice, so long as that work isn't itself a
   parser generator using the skeleton or a modified version thereof
   as a parser skeleton.  Alternatively, if you modify or redistribute
   the parser skeleton itself, you may (at your option) remove this
   special exception, which will cause the skeleton and the resulting
   Bison output files to be licensed under the GNU General Public
   License without this special exception.

   This special exception was added by the Free Software Foundation in
   version 2.2 of Bison.  */

/* DO NOT RELY ON FEATURES THAT ARE NOT DOCUMENTED in the manual,
   especially those whose name start with YY_ or yy_.  They are
   private implementation details that can be changed or removed.  */

#ifndef YY_PLCOMMANDARGUMENT_YY_SOURCE_PLCOMMANDARGUMENTPARSER_H_INCLUDED
# define YY_PLCOMMANDARGUMENT_YY_SOURCE_PLCOMMANDARGUMENTPARSER_H_INCLUDED
/* Debug traces.  */
#ifndef PLCOMMANDARGUMENT_YYDEBUG
# if defined YYDEBUG
#if YYDEBUG
#   define PLCOMMANDARGUMENT_YYDEBUG 1
#  else
#   define PLCOMMANDARGUMENT_YYDEBUG 0
#  endif
# else /* ! defined YYDEBUG */
#  define PLCOMMANDARGUMENT_YYDEBUG 0
# endif /* ! defined YYDEBUG */
#endif  /* ! defined PLCOMMANDARGUMENT_YYDEBUG */
#if PLCOMMANDARGUMENT_YYDEBUG
extern int plCommandArgument_yydebug;
#endif
/* "%code requires" blocks.  */

#include "plCommandArgumentParserHelper.h"

typedef void* yyscan_t;


/* Token kinds.  */
#ifndef PLCOMMANDARGUMENT_YYTOKENTYPE
# define PLCOMMANDARGUMENT_YYTOKENTYPE
  enum plCommandArgument_yytokentype
  {
    PLCOMMANDARGUMENT_YYEMPTY = -2,
    cal_END = 0,                   /* "$end"  */
    PLCOMMANDARGUMENT_YYerror = 256, /* error  */
    PLCOMMANDARGUMENT_YYUNDEF = 257, /* "invalid token"  */
    cal_ENVCURLY = 258,            /* cal_ENVCURLY  */
    cal_NCURLY = 259,              /* cal_NCURLY  */
    cal_DCURLY = 260,              /* cal_DCURLY  */
    cal_DOLLAR = 261,              /* "$"  */
    cal_LCURLY = 262,              /* "{"  */
    cal_RCURLY = 263,              /* "}"  */
    cal_NAME = 264,                /* cal_NAME  */
    cal_BSLASH = 265,              /* "\\"  */
    cal_SYMBOL = 266,              /* cal_SYMBOL  */
    cal_AT = 267,                  /* "@"  */
    cal_ERROR = 268,               /* cal_ERROR  */
    cal_ATNAME = 269               /* cal_ATNAME  */
  };
  typedef enum plCommandArgument_yytokentype plCommandArgument_yytoken_kind_t;
#endif

/* Value type.  */
#if ! defined PLCOMMANDARGUMENT_YYSTYPE && ! defined PLCOMMANDARGUMENT_YYSTYPE_IS_DECLARED
typedef plCommandArgumentParserHelper::ParserType PLCOMMANDARGUMENT_YYSTYPE;
# define PLCOMMANDARGUMENT_YYSTYPE_IS_TRIVIAL 1
# define PLCOMMANDARGUMENT_YYSTYPE_IS_DECLARED 1
#endif




int plCommandArgument_yyparse (yyscan_t yyscanner);

/* "%code provides" blocks.  */

// Records a syntax error with the helper of the scanner.
void plCommandArgumentError(yyscan_t yyscanner, const char* message);
// Chooses whether backslashes start escapes in the text to scan.
void plCommandArgument_SetupEscapes(yyscan_t yyscanner, bool noEscapes);


#endif /* !YY_PLCOMMANDARGUMENT_YY_SOURCE_PLCOMMANDARGUMENTPARSER_H_INCLUDED  */
