/* Generated from Source/plDependsFortranParser.y by bison; do not edit by hand, run "make parsers". */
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

#ifndef YY_PLDEPENDSFORTRAN_YY_SOURCE_PLDEPENDSFORTRANPARSER_H_INCLUDED
# define YY_PLDEPENDSFORTRAN_YY_SOURCE_PLDEPENDSFORTRANPARSER_H_INCLUDED
/* Debug traces.  */
#ifndef PLDEPENDSFORTRAN_YYDEBUG
# if defined YYDEBUG
#if YYDEBUG
#   define PLDEPENDSFORTRAN_YYDEBUG 1
#  else
#   define PLDEPENDSFORTRAN_YYDEBUG 0
#  endif
# else /* ! defined YYDEBUG */
#  define PLDEPENDSFORTRAN_YYDEBUG 0
# endif /* ! defined YYDEBUG */
#endif  /* ! defined PLDEPENDSFORTRAN_YYDEBUG */
#if PLDEPENDSFORTRAN_YYDEBUG
extern int plDependsFortran_yydebug;
#endif
/* "%code requires" blocks.  */

typedef void* yyscan_t;


/* Token kinds.  */
#ifndef PLDEPENDSFORTRAN_YYTOKENTYPE
# define PLDEPENDSFORTRAN_YYTOKENTYPE
  enum plDependsFortran_yytokentype
  {
    PLDEPENDSFORTRAN_YYEMPTY = -2,
    PLDEPENDSFORTRAN_YYEOF = 0,    /* "end of file"  */
    PLDEPENDSFORTRAN_YYerror = 256, /* error  */
    PLDEPENDSFORTRAN_YYUNDEF = 257, /* "invalid token"  */
    EOSTMT = 258,                  /* EOSTMT  */
    ASSIGNMENT_OP = 259,           /* ASSIGNMENT_OP  */
    GARBAGE = 260,                 /* GARBAGE  */
    CPP_INCLUDE = 261,             /* CPP_INCLUDE  */
    CPP_DEFINE = 262,              /* CPP_DEFINE  */
    CPP_UNDEF = 263,               /* CPP_UNDEF  */
    CPP_IFDEF = 264,               /* CPP_IFDEF  */
    CPP_IFNDEF = 265,              /* CPP_IFNDEF  */
    CPP_IF = 266,                  /* CPP_IF  */
    CPP_ELIF = 267,                /* CPP_ELIF  */
    CPP_ELSE = 268,                /* CPP_ELSE  */
    CPP_ENDIF = 269,               /* CPP_ENDIF  */
    F90PPR_INCLUDE = 270,          /* F90PPR_INCLUDE  */
    F90PPR_DEFINE = 271,           /* F90PPR_DEFINE  */
    F90PPR_UNDEF = 272,            /* F90PPR_UNDEF  */
    F90PPR_IFDEF = 273,            /* F90PPR_IFDEF  */
    F90PPR_IFNDEF = 274,           /* F90PPR_IFNDEF  */
    F90PPR_IF = 275,               /* F90PPR_IF  */
    F90PPR_ELIF = 276,             /* F90PPR_ELIF  */
    F90PPR_ELSE = 277,             /* F90PPR_ELSE  */
    F90PPR_ENDIF = 278,            /* F90PPR_ENDIF  */
    COCO_INCLUDE = 279,            /* COCO_INCLUDE  */
    COMMA = 280,                   /* COMMA  */
    DCOLON = 281,                  /* DCOLON  */
    UNTERMINATED_STRING = 282,     /* UNTERMINATED_STRING  */
    STRING = 283,                  /* STRING  */
    WORD = 284                     /* WORD  */
  };
  typedef enum plDependsFortran_yytokentype plDependsFortran_yytoken_kind_t;
#endif

/* Value type.  */
#if ! defined PLDEPENDSFORTRAN_YYSTYPE && ! defined PLDEPENDSFORTRAN_YYSTYPE_IS_DECLARED
union PLDEPENDSFORTRAN_YYSTYPE
{

  char* string;


};
typedef union PLDEPENDSFORTRAN_YYSTYPE PLDEPENDSFORTRAN_YYSTYPE;
# define PLDEPENDSFORTRAN_YYSTYPE_IS_TRIVIAL 1
# define PLDEPENDSFORTRAN_YYSTYPE_IS_DECLARED 1
#endif




int plDependsFortran_yyparse (yyscan_t yyscanner);

/* "%code provides" blocks.  */

// The scanner's name of the token value.
#define YYSTYPE PLDEPENDSFORTRAN_YYSTYPE


#endif /* !YY_PLDEPENDSFORTRAN_YY_SOURCE_PLDEPENDSFORTRANPARSER_H_INCLUDED  */
