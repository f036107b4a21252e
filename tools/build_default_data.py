#!/usr/bin/env python3
"""Builds Quillo's default data files (data/) from the public raw data in tools/data-sources/.

    python3 tools/build_default_data.py            # writes data/*.txt and prints a summary
    python3 tools/build_default_data.py --check    # builds in memory and compares with data/

Every choice that is not read straight from a source is in one of the tables below, with the
reason next to it; data/SOURCES.md describes the same choices in prose. The build of the program
does not run this script: its output is committed.
"""

import argparse
import collections
import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, 'data-sources')
OUT = os.path.join(os.path.dirname(HERE), 'data')

# ----------------------------------------------------------------------------------------------
# Periods of the district list. The book's column headings give the first and last quarter of
# each period: "Sept 1837 to 1851", "1852 to June 1946", "Sept 1946 to March 1965",
# "June 1965 to March 1974", "June 1974 to Dec 1992", "Mar 1993 to Dec 1996".
PERIODS = [((1837, 3), (1851, 4)), ((1852, 1), (1946, 2)), ((1946, 3), (1965, 1)),
           ((1965, 2), (1974, 1)), ((1974, 2), (1992, 4)), ((1993, 1), (1996, 4))]
# The last quarter the book vouches for: its final column covers "1997 to 2001".
BOOK_END = (2001, 4)
CURRENT = (9999, 9)

# Cell formats of the six volume columns of the book.
CELL_FORMAT = [r'\d{1,2}', r'\d{1,2}[A-Z]', r'\d{1,2}[A-Z]', r'\d{1,2}[A-Z]', r'\d{1,2}', r'\d{1,2}']


def created_quarter(year):
    """First quarter of a district the book gives only as "CREATED year"."""
    for (first, _last) in PERIODS:
        if first[0] == year:
            return first                   # a heading names the first quarter of that year
    return (year, 3)                       # otherwise split the year as the 1946 heading does


def abolished_quarter(year):
    """Last quarter of a district the book gives only as "ABOLISHED year"."""
    for (_first, last) in PERIODS:
        if last[0] == year:
            return last                    # a heading names the last quarter of that year
    return (year, 2)                       # otherwise split the year as the 1946 heading does


# ----------------------------------------------------------------------------------------------
# Names. The book's name column carries notes in brackets. Each entry maps a book row to the
# name(s) its lines get in the list ("|" separates the names of one row that the book joins).
# A note that is part of the name ("Barking (& Dagenham)") is written out; a note that only
# locates the district ("(Kent)", "(now Lincolnshire)") is dropped.
NAMES = {
    'Alston (Penrith)': 'Alston',
    'Ampthill (now Bedfordshire)': 'Ampthill',
    'Anglesey (east and west)': 'Anglesey East|Anglesey West',
    'Ashford (with Shepway)(Kent)': 'Ashford',
    'Aylesbury (Vale)': 'Aylesbury Vale',
    'Barking (& Dagenham)': 'Barking & Dagenham',
    'Barkston Ash (prv Tadcaster)': 'Barkston Ash',
    'Basildon (Brentwood)': 'Basildon',
    'Bath (& North East Somerset)': 'Bath & North East Somerset',
    'Bedwelty (or Bedwellty)': 'Bedwellty',
    'Bermondsey (orig St Mary Magdalen)': 'Bermondsey',
    'Bethnal Green (Poplar & _)': 'Bethnal Green',
    'Beverley (East Riding of Yorks)': 'Beverley',
    'Biggleswade (now Beds)': 'Biggleswade',
    'Birmingham (North & South)': 'Birmingham North|Birmingham South',
    'Blackburn (with Darwen)': 'Blackburn with Darwen',
    'Blackpool (& Fylde)': 'Blackpool & Fylde',
    'Bootle (Cul)': 'Bootle',
    'Bootle (Lan)': 'Bootle',
    'Boston (now Lincolnshire)': 'Boston',
    'Bracknell (_ Forest)': 'Bracknell Forest',
    'Brampton (Carlisle)': 'Brampton',
    'Brent (Willesden)': 'Brent',
    'Bridge (Canterbury)': 'Bridge',
    'Bridgend (1996 - from Ogwr)': 'Bridgend',
    'Bridlington (East Riding Yorks)': 'Bridlington',
    'Bridlington (Hum)': 'Bridlington',
    'Brighton (early-Brighthelmston)': 'Brighton',
    'Brighton (_ & Hove)': 'Brighton & Hove',
    'Bulmer (Thirsk/York)': 'Bulmer',
    'Burnley (& Pendle)': 'Burnley & Pendle',
    'Caernarfon (Caernarvon)': 'Caernarfon',
    'Caistor (now Lincolnshire)': 'Caistor',
    'Cambridge(shire)': 'Cambridge',
    'Cannock (Chase)': 'Cannock',
    'Canterbury (with Swale)(Kent)': 'Canterbury',
    'Cardiff (74-96 South Glamorgan)': 'Cardiff',
    'Cardiganshire (North, South & Central)':
        'Cardiganshire North|Cardiganshire South|Cardiganshire Central',
    'Chatham (Medway)': 'Chatham',
    'Chelsea (1981 Kensington & _)': 'Chelsea',
    'Chester (& Ellesmere Port)': 'Chester',
    'Christchurch (Bournemouth)': 'Christchurch',
    'Claro (North Yorkshire)': 'Claro',
    'Claydon (Bosmere & _)': 'Claydon',
    'Clerkenwell (orig St James Clerkenwell)': 'Clerkenwell',
    'Cockermouth (Cumbria)': 'Cockermouth',
    'Colwyn (or - Bay)': 'Colwyn',
    'Congleton (& Crewe)': 'Congleton & Crewe',
    'Conway (Valley)': 'Conway',
    'Corby (pre. Kettering)': 'Corby',
    'Cowbridge (Vale of Glamorgan)': 'Cowbridge',
    'Cricklade (Swindon)': 'Cricklade',
    'Crosby (Sefton South)': 'Crosby',
    'Darwen (Blackburn with _)': 'Darwen',
    'Deben (Debenham)': 'Deben',
    'Denbigh N (Gogledd Sir Ddinbych': 'Denbighshire North',
    'Denbighshire S (De Sir Ddinbych)': 'Denbighshire South',
    'Devizes (& Marlborough)': 'Devizes',
    'Dore (Hereford & _)': 'Dore',
    'Dowborough (was Uckfield)': 'Dowborough',
    'Dunstable (now Beds)': 'Dunstable',
    'Durham Central (NEW)': 'Durham Central',
    'East Ashford (Ashford)': 'East Ashford',
    'East Elloe (now Lincolnshire)': 'East Elloe',
    'East & West Flegg (see Flegg)': 'East & West Flegg',
    'Ely (Isle of _)': 'Ely',
    'Epping (Forest)': 'Epping Forest',
    'Farnham (or NW & SW Surrey)': 'Farnham',
    'Fleetwood (& Fylde)': 'Fleetwood & Fylde',
    'Flegg (orig East & West Flegg)': 'Flegg',
    'Fulham (Hammersmith & _)': 'Fulham',
    'Gainsborough (now Lincolns.)': 'Gainsborough',
    'Garrigill (Alston &)': 'Garrigill',
    'Gipping (& Hartismere)': 'Gipping',
    'Gloucester (city and rural)': 'Gloucester',
    'Goole (East Riding of Yorks)': 'Goole',
    'Gravesend (Kent)': 'Gravesend',
    'Halifax (now Calderdale)': 'Halifax',
    'Hammersmith (& Fulham)': 'Hammersmith & Fulham',
    'Happing (became Tunstead)': 'Happing',
    'Hartismere (Gipping & _)': 'Hartismere',
    'Hastings (& Rother)': 'Hastings',
    'Haverfordwest Pembrokeshire': 'Haverfordwest',
    'Henstead (orig Humbleyard & Henstead)': 'Henstead',
    'Hertford (& Ware)': 'Hertford',
    'Hillingdon (pre 1965 Uxbridge)': 'Hillingdon',
    'Hinckley (Leicestershire)': 'Hinckley',
    'Hitchin (& Stevenage)': 'Hitchin',
    'Horncastle (now Lincolnshire)': 'Horncastle',
    'Hove (Brighton & _)': 'Hove',
    'Howden(shire)': 'Howden',
    'Jarrow (South Tyneside)': 'Jarrow',
    'Kendal (Cumbria)': 'Kendal',
    'Kensington (to: _ & Chelsea)': 'Kensington',
    "King's Norton (& Birmingham)": "King's Norton",
    'Kingsclere (& Whitchurch)': 'Kingsclere',
    'Kingston (Vale)': 'Kingston',
    'Kingston-upon-Hull (City)': 'Kingston-upon-Hull',
    'Leeds (& North, South)': 'Leeds',
    'Leek (orig Leek & Longnor)': 'Leek',
    'Leicestershire (Central)': 'Leicestershire Central',
    'Leigh (Wigan & _)': 'Leigh',
    'Leighton Buzzard now Beds': 'Leighton Buzzard',
    'Lexden (now Colchester)': 'Lexden',
    'Limehouse (Tower Hamlets)': 'Limehouse',
    'Lincoln (now Lincolnshire)': 'Lincoln',
    'Loddon (orig Loddon & Clavering)': 'Loddon',
    'Louth (now Lincolnshire)': 'Louth',
    'Lunesdale (_ View)': 'Lunesdale',
    'Maidstone (Kent)': 'Maidstone',
    'March (Fenland)': 'March',
    'Marlborough (_ & Devizes)': 'Marlborough',
    'Marylebone (St. _)': 'Marylebone',
    'Midhurst & Petworth (Chichester)': 'Midhurst & Petworth',
    'Mile End Old Town (Mile End)': 'Mile End Old Town',
    'Mitford (orig Mitford & Lanunditch)': 'Mitford',
    'Monmouth(shire) Sir Fynwy': 'Monmouth',
    'Mutford (orig Mutford & Lothingland)': 'Mutford',
    'Neath (& Port Talbot)': 'Neath',
    'Newington (orig St Mary Newington)': 'Newington',
    'Newport (Monmouth)': 'Newport',
    'Newport (Salop)': 'Newport',
    'Newtown (orig Newtown & Llanidloes)': 'Newtown',
    'Northampton (& Hardingstone)': 'Northampton & Hardingstone',
    # the index's own short forms of the two Northumberland North districts
    'Northumberland (North First)': 'Nthmbld.N.1st.',
    'Northumberland (Nth Second)': 'Nthmbld.N.2nd.',
    'Northumberland (Central)': 'Northumberland Central',
    'Nuneaton (& Bedworth)': 'Nuneaton',
    'Ormskirk (West Lancashire)': 'Ormskirk',
    'Oundle (& Thrapston)': 'Oundle',
    'Overton (Wrexham Maelor)': 'Overton',
    'Patrington (now Beverley)': 'Patrington',
    'Penrith (Cumbria)': 'Penrith',
    'Plympton (St Mary)': 'Plympton',
    'Pocklington East Riding Yorks': 'Pocklington',
    'Pontypridd Rhondda Cynon Taf': 'Pontypridd',
    'Portsea (_ Island)': 'Portsea Island',
    'Preston (& South Ribble)': 'Preston',
    'Rhayader (orig Nantmel & Rhayader)': 'Rhayader',
    'Rhuddlan (Denbighshire North)': 'Rhuddlan',
    'Richmond (Yorks)': 'Richmond',
    'Rochford (Castle Point & _)': 'Rochford',
    'Runcorn (Halton)': 'Runcorn',
    'Sefton (North & South)': 'Sefton North|Sefton South',
    'Sheppey (Isle of _)': 'Sheppey',
    'Shoreditch (orig St Leonards)': 'Shoreditch',
    'South Dorset (South & West)': 'South Dorset',
    'South Glamorgan (Vale of _)': 'South Glamorgan',
    'South Shields (Sth Tyneside)': 'South Shields',
    'South Stoneham (& North)': 'South Stoneham',
    'Spalding (now Lincolnshire)': 'Spalding',
    'Spilsby (now Lincolnshire)': 'Spilsby',
    'St Columb (orig St Columb Major)': 'St Columb',
    'St George the Martyr (Southwark)': 'St George the Martyr',
    'St Giles (& St George Bloomsbury)': 'St Giles',
    'St Martin (LND)': 'St Martin',
    'St Martin (in the Fields)': 'St Martin in the Fields',
    'St Saviour (Southwark)': 'St Saviour Southwark',
    'Stamford (now Lincolnshire)': 'Stamford',
    'Stevenage (also: Hitchin & _)': 'Stevenage',
    'Stockton (orig Stockton & Segdefield)': 'Stockton',
    'Stourbridge (now Dudley)': 'Stourbridge',
    'Stow (Suffolk)': 'Stow',
    'Sussex (County of _)': 'Sussex',
    'Taunton (Deane)': 'Taunton',
    'Teesside (also North & South)': 'Teesside|Teesside North|Teesside South',
    'Tendring (now Colchester)': 'Tendring',
    'Thanet (with Dover)(Kent)': 'Thanet',
    'Tiverton (orig Tiverton & Dulverton)': 'Tiverton',
    'Todmorden (now Calderdale)': 'Todmorden',
    'Torridge (was Bideford)': 'Torridge',
    'Towcester (_ & Brackley)': 'Towcester',
    'Tunbridge Wells (as Tonbridge)': 'Tunbridge Wells',
    'Tunstead (Tunstead & Happing)': 'Tunstead',
    'Uckfield (now Dowborough)': 'Uckfield',
    'Vaynor (Merthyr Tydfil)': 'Vaynor',
    'Wandsworth(orig Wandsorth & Clapham)': 'Wandsworth',
    'Wareham (orig Wareham & Purbeck)': 'Wareham',
    'Warley (East & West)': 'Warley|Warley East|Warley West',
    'Wellington (Salop)': 'Wellington',
    'Wellington (Somerset)': 'Wellington',
    'Welshpool (& Llanfyllin)': 'Welshpool',
    'Wem (orig Wem & Whitechurch)': 'Wem',
    'West Ashford (Ashford West)': 'West Ashford',
    'West Berkshire (was Newbury)': 'West Berkshire',
    'West London (London West)': 'West London',
    'Westbury (orig Westbury & Whorewellsdown)': 'Westbury',
    'Westminster (orig St Margaret Westmisnter)': 'Westminster',
    'Westmorland (North & South)': 'Westmorland North|Westmorland South',
    'Whitchurch (Hants)': 'Whitchurch',
    'Whitchurch (Salop)': 'Whitchurch',
    'Willesden (Brent from 1965)': 'Willesden',
    # the book's cell text has "Cr" replaced by "CREATED"
    'Wimborne & CREATEDanborne (Poole)': 'Wimborne & Cranborne',
    'Winchester (orig Winchester & Hursley)': 'Winchester',
    'Winstree (& Lexden)': 'Winstree',
    'Wolstanton (orig Wolstanton & Burslem)': 'Wolstanton',
    'Wolverton (Milton Keynes)': 'Wolverton',
    'Wrekin (& Telford)': 'Wrekin',
    'Wrexham (Maelor)': 'Wrexham',
    'Yarmouth (Great _ & Flegg)': 'Yarmouth',
    'Yeovil (South Somerset)': 'Yeovil',
    'Ynys Mon (Anglesey)': 'Ynys Mon',
    'York (1941 - 1946 = 9C)': 'York',
    'Hull, City of': 'Hull, City of',
}

# Spellings. Where the name list of the genealogy portal spells a district differently from the
# book, the list takes the portal's spelling and the book's spelling becomes an older spelling
# for the supplementary lists. These are the pairs found by close matching, checked by hand.
SPELLINGS = {
    'Aberystwith': 'Aberystwyth',
    'Ashby-de-la-Zouche': 'Ashby de la Zouch',
    'Aylesham': 'Aylsham',
    'Barrow-on-Soar': 'Barrow upon Soar',
    'Barton on-Irwell': 'Barton upon Irwell',
    'Bishop Gate': 'Bishopsgate',
    'Burton-on-Trent': 'Burton upon Trent',
    'Cambourne-Redruth': 'Camborne-Redruth',
    'De Meirionwydd': 'De Meirionydd',
    'Dwyffryn Conwy': 'Dyffryn Conwy',
    'Essex South West': 'Essex South Western',
    'Great Ousebourn': 'Great Ouseburn',
    'Hollingbourn': 'Hollingbourne',
    'Oakehampton': 'Okehampton',
    'Pwllheli & Portmadog': 'Pwllheli & Porthmadog',
    'Scilly Isles': 'Scilly Islands',
    'Sherbourne': 'Sherborne',
    'Surrey Mid Eastern': 'Surrey Mid-Eastern',
    'Surrey North East': 'Surrey North-Eastern',
    'Surrey North West': 'Surrey North-Western',
    'Surrey South East': 'Surrey South-Eastern',
    'Surrey South West': 'Surrey South-Western',
    'Winchcombe': 'Winchcomb',
    # letter case only
    'Barrow-In-Furness': 'Barrow-in-Furness',
    'Isle Of Wight': 'Isle of Wight',
    'Isles Of Scilly': 'Isles of Scilly',
    'Weston-Super-Mare': 'Weston-super-Mare',
}

# Names the book gives in its notes: older names of a district ("orig", "early", "or", "was",
# "prv") and the longer names its bracket notes point to. They go to the supplementary lists:
# older names with the district's 1852-1946 volume, later names with its volumes from 1974.
OLDER_NAMES = {
    'Bedwelty (or Bedwellty)': ['Bedwelty'],
    'Brighton (early-Brighthelmston)': ['Brighthelmston'],
    'Henstead (orig Humbleyard & Henstead)': ['Humbleyard & Henstead'],
    'Leek (orig Leek & Longnor)': ['Leek & Longnor'],
    'Loddon (orig Loddon & Clavering)': ['Loddon & Clavering'],
    # "Lanunditch" in the note is the book's own misprint of its "Launditch"
    'Mitford (orig Mitford & Lanunditch)': ['Mitford & Launditch'],
    'Mutford (orig Mutford & Lothingland)': ['Mutford & Lothingland'],
    'Newtown (orig Newtown & Llanidloes)': ['Newtown & Llanidloes'],
    'Rhayader (orig Nantmel & Rhayader)': ['Nantmel & Rhayader'],
    'St Columb (orig St Columb Major)': ['St Columb Major'],
    'Shoreditch (orig St Leonards)': ['St Leonards'],
    # "Segdefield" and "Wandsorth" are misprints of the book's own "Sedgefield", "Wandsworth"
    'Stockton (orig Stockton & Segdefield)': ['Stockton & Sedgefield'],
    'Wandsworth(orig Wandsorth & Clapham)': ['Wandsworth & Clapham'],
    'Tiverton (orig Tiverton & Dulverton)': ['Tiverton & Dulverton'],
    'Wareham (orig Wareham & Purbeck)': ['Wareham & Purbeck'],
    'Wem (orig Wem & Whitechurch)': ['Wem & Whitechurch'],
    'Westbury (orig Westbury & Whorewellsdown)': ['Westbury & Whorewellsdown'],
    # "Westmisnter" is a misprint
    'Westminster (orig St Margaret Westmisnter)': ['St Margaret Westminster'],
    'Winchester (orig Winchester & Hursley)': ['Winchester & Hursley'],
    'Hammersmith (& Fulham)': ['Hammersmith'],
    'Claydon (Bosmere & _)': ['Bosmere & Claydon'],
    'Plympton (St Mary)': ['Plympton St Mary'],
    'Ely (Isle of _)': ['Isle of Ely'],
    'Sheppey (Isle of _)': ['Isle of Sheppey'],
    'Tunstead (Tunstead & Happing)': ['Tunstead & Happing'],
    'Howden(shire)': ['Howdenshire'],
    'Marylebone (St. _)': ['St Marylebone'],
}
LATER_NAMES = {
    'Cannock (Chase)': ['Cannock Chase'],
    'Canterbury (with Swale)(Kent)': ['Canterbury with Swale'],
    'Ashford (with Shepway)(Kent)': ['Ashford with Shepway'],
    'Chester (& Ellesmere Port)': ['Chester & Ellesmere Port'],
    'Colwyn (or - Bay)': ['Colwyn Bay'],
    'Conway (Valley)': ['Conway Valley'],
    'Cambridge(shire)': ['Cambridgeshire'],
    'Devizes (& Marlborough)': ['Devizes & Marlborough'],
    'Gipping (& Hartismere)': ['Gipping & Hartismere'],
    'Hastings (& Rother)': ['Hastings & Rother'],
    'Hertford (& Ware)': ['Hertford & Ware'],
    'Hitchin (& Stevenage)': ['Hitchin & Stevenage'],
    'Kensington (to: _ & Chelsea)': ['Kensington & Chelsea'],
    'Kingsclere (& Whitchurch)': ['Kingsclere & Whitchurch'],
    'Neath (& Port Talbot)': ['Neath Port Talbot'],
    'Nuneaton (& Bedworth)': ['Nuneaton & Bedworth'],
    'Oundle (& Thrapston)': ['Oundle & Thrapston'],
    'Preston (& South Ribble)': ['Preston & South Ribble'],
    'Taunton (Deane)': ['Taunton Deane'],
    'Thanet (with Dover)(Kent)': ['Thanet with Dover'],
    'Towcester (_ & Brackley)': ['Towcester & Brackley'],
    'Welshpool (& Llanfyllin)': ['Welshpool & Llanfyllin'],
    'Wrexham (Maelor)': ['Wrexham Maelor'],
    'Monmouth(shire) Sir Fynwy': ['Monmouthshire'],
    'Lunesdale (_ View)': ['Lunesdale View'],
}

# ----------------------------------------------------------------------------------------------
# Cells of the book mended by hand before the spans are built (book name -> column -> text).
# Columns: 1..6 the periods, 7 the 1997 number.
CELL_FIXES = {
    # "ABOLISHED1 939": a misplaced space
    'Blofield': {4: 'ABOLISHED 1939'},
    # the 1965-74 cell holds a 1974-92 number; the district was created in 1974
    'Blackpool (& Fylde)': {4: 'CREATED 1974'},
    'Dwyffryn Conwy': {4: 'CREATED 1974'},
    # the 1993-96 cell holds the number of Ynys Mon (Anglesey), which follows it from 1974
    'Anglesey': {6: 'ABOLISHED 1974', 7: ''},
    # the 1993-96 cell repeats Wrexham's number (Wrexham (Maelor) holds the district from 1954)
    'Overton (Wrexham Maelor)': {6: 'ABOLISHED 1954'},
    # Cells that give one district two volumes of one period, or a volume of another period.
    # The volumes of the periods follow each other by county: every district the book gives 6C
    # in 1852-1946 has 9D in 1946-65, and every district with 6B has 9B.
    # "6B/6C": Dudley has 9D in 1946-65, as Stourbridge and the other 6C districts
    'Dudley': {2: '6C'},
    # "6A/7C": the other Dorset districts with 5A in 1852-1946 and 7C in 1965-74 (Bridport,
    # Poole, Purbeck, Sturminster) all have 6A in 1946-65; 7C there is Wiltshire's
    'Weymouth': {3: '6A'},
    # "6B" repeats the 1852-1946 volume; the other 6B districts have 9B in 1946-65, and 9B is
    # Tunstall's volume in 1965-74
    'Tunstall': {3: '9B'},
    # 1997 numbers that the 1997-2001 number list gives to another district; the list's own
    # number for the district is taken instead
    'Bridgend (1996 - from Ogwr)': {7: '861'},
    'Telford & Wrekin': {7: '716'},
    'Bedfordshire': {7: '309'},
    # the same district as the book's "Surrey Mid" (756) and "Surrey West" (761) rows; "17" is
    # Trafford's number in the 1997-2001 list
    'Mid Surrey': {7: '756'},
    'West Surrey': {7: '761'},
    # "17" is Trafford's number; no other row or list gives the Surrey district's own number
    'North Surrey': {7: ''},
    'East Surrey': {7: ''},
    'South East Surrey': {7: ''},
    # numbers that the 1997-2001 list and the book itself give to another district under its own
    # name (025 Liverpool, 030 St Helens); the district's own number is not known
    'Dwyfor': {7: ''},
    'Dawley': {7: ''},
    # the note (*6*: Oldham, Tameside) names districts far from this one; no number is known
    'Amber Valley': {7: ''},
}

# Where a district abolished before 1997 but alive in 1993-96 sent its records, following the
# book's abolished-list note to the 1997 number of the first district it names that the book
# numbers itself (a later name of the note is taken where the first is plainly elsewhere).
NOTE_TARGETS = {
    '*3*': 'Flintshire East',
    '*15': 'Redcar & Cleveland',     # "Northallerton, Redcar & Cleveland": Cleveland's own
    '*32*': 'North Yorkshire',
    '*36*': 'Denbighshire S (De Sir Ddinbych)',
    '*37*': 'North East Lincolnshire',
    '*51*': 'Hartlepool',
    '*55*': 'Bridgend (1996 - from Ogwr)',
    '*71': 'North Lincolnshire',
    '*72*': 'Cardiff (74-96 South Glamorgan)',
    '*85*': 'Flintshire East',       # "Flintshire": the book numbers Flintshire East and West 800
    '*103*': 'Foleshill',
    '*66*': 'Southwark',
    '*68*': 'Kensington (to: _ & Chelsea)',
    '*89*': 'Surrey Mid',            # "Mid Surrey"
    '*90*': None,                    # "North Surrey": no number known (see CELL_FIXES)
    '*91*': None,                    # "West Surrey, South-East Surrey": two districts
    '*92*': None,                    # "North Surrey"
    '*88*': 'Surrey West',           # "West Surrey"
    '*6*': None,
    '*0*': None,                     # "not known where records kept"
}

# Spans set by hand: book name -> list of (name, start, end, volumes). They replace the spans
# the rules would build for that row.
HAND_SPANS = {
    # the book joins the Birmingham of 1837-1924 and the Birmingham formed in 1932 in one row
    'Birmingham': [
        ('Birmingham', (1837, 3), (1924, 2), ['16', '6d', '0', '0', '0', '0']),
        ('Birmingham', (1932, 4), CURRENT, ['0', '6d', '9c', '9c', '32', '061']),
    ],
    # the row's note dates a change of the 1852-1946 volume; York is split there
    'York (1941 - 1946 = 9C)': [
        ('York', (1837, 3), (1937, 4), ['23', '9d', '0', '0', '0', '0']),
        ('York', (1938, 1), CURRENT, ['0', '9c', '2d', '2d', '2', '661']),
    ],
    'Aberconwy': [
        ('Aberconwy', (1975, 3), (2007, 2), ['0', '0', '0', '0', '25', '845']),
    ],
    'Ystradgynlais': [
        ('Ystradgynlais', (1934, 4), (2009, 1), ['0', '11b', '8a', '8a', '26', '881']),
    ],
    'Kington': [
        ('Kington', (1837, 3), BOOK_END, ['26', '6a', '9a', '9a', '29', '518']),
        ('Kington', (1870, 2), (1870, 4), ['0', '11b', '0', '0', '0', '0']),
    ],
    # Anglesey again from the end of Anglesey East and West (1969) to Ynys Mon (1974)
    'Anglesey': [
        ('Anglesey', (1837, 3), (1937, 2), ['27', '11b', '0', '0', '0', '0']),
        ('Anglesey', (1969, 3), (1974, 1), ['0', '0', '0', '8a', '0', '0']),
    ],
    # Hartlepool again after West Hartlepool (abolished 1967)
    'Hartlepool': [
        ('Hartlepool', (1859, 3), (1938, 2), ['0', '10a', '0', '0', '0', '0']),
        ('Hartlepool', (1967, 3), CURRENT, ['0', '0', '0', '1a', '3', '351']),
    ],
    # Cardiff again after South Glamorgan (74-96, as the row's note says)
    'Cardiff (74-96 South Glamorgan)': [
        ('Cardiff', (1837, 3), (1974, 1), ['26', '11a', '8b', '8b', '0', '0']),
        ('Cardiff', (1996, 3), CURRENT, ['0', '0', '0', '0', '0', '890']),
    ],
    # "11 & 13" in 1974-92: 11 is Chelsea's number, 13 Kensington's; the book's Chelsea row
    # dates the joining of the two in 1981 ("1981 Kensington & Chelsea"), and the 1997 note
    # (*68*) sends the records to Kensington & Chelsea. St Lukes Chelsea keeps 11 until the
    # middle of 1981 and has 13 after it, never both at once.
    'St Lukes Chelsea': [
        ('St Lukes Chelsea', (1837, 3), (1981, 2), ['3', '1a', '5c', '5c', '11', '0']),
        ('St Lukes Chelsea', (1981, 3), BOOK_END, ['0', '0', '0', '0', '13', '239']),
    ],
    # the Surrey Richmond: the index's "Richmond, S." until the London borough of 1965
    'Richmond-upon-Thames': [
        ('Richmond, S.', (1837, 3), (1965, 1), ['4', '2a', '5d', '0', '0', '0']),
        ('Richmond-upon-Thames', (1965, 2), CURRENT, ['0', '0', '0', '5d', '14', '248']),
    ],
}

# Names the list gives two volumes at once: the book has two districts of the name, or (Kington)
# the second line is set by hand. Name -> the pairs of volumes allowed together (see
# one_code_at_a_time). Any other name has one volume at any time.
TWO_DISTRICTS = {
    'Bootle': {('10b', '8c')},                      # Cumberland to 1939, Lancashire from 1934
    'Kington': {('11b', '6a')},                     # the hand-set line of 1870
    'Newport': {('18', '26'), ('11a', '6a')},       # Monmouthshire and Shropshire
    'Wellington': {('10', '18'), ('5c', '6a')},     # Somerset and Shropshire
    'Whitchurch': {('18', '7'), ('2c', '6a')},      # Shropshire and Hampshire
}


# Districts the book numbers in 1997-2001 under another name: names that the 2015 list spells
# differently (used to decide whether a district is still current).
CURRENT_ALIASES = {
    'BLACKBURN/DARWIN': 'Blackburn with Darwen',
    'BLAENAEU GWENT': 'Blaenau Gwent',
    'BRIGHTON&HOVE': 'Brighton & Hove',
    'BATH & NE SOMERSET': 'Bath & North East Somerset',
    'HULL': 'Hull, City of',
    'E-RIDING OF YORKSHIRE': 'East Riding of Yorkshire',
    'SOUTH GLOUCESTER': 'South Gloucestershire',
    'NEWPORT/CASNEWYDD': 'Newport',
    'STOCKTON ON TEES': 'Stockton-on-Tees',
    'SOUTHEND ON SEA': 'Southend-on-Sea',
    'STOKE ON TRENT': 'Stoke-on-Trent',
    'COUNTY OF DURHAM': 'Durham',
    'NORTH EAST LINCOLNSHIRE': 'North East Lincolnshire',
    'RICHMOND UPON THAMES': 'Richmond-upon-Thames',
    'NEWCASTLE UPON TYNE': 'Newcastle-upon-Tyne',
    'KINGSTON UPON THAMES': 'Kingston upon Thames',
}


# ----------------------------------------------------------------------------------------------
def read_tsv(path):
    with open(path, encoding='utf-8') as f:
        return list(csv.reader(f, delimiter='\t'))


def parse_cell(col, text):
    """One cell of periods 1..6: None, ('C', year), ('A', year) or ('V', [codes])."""
    t = text.strip()
    m = re.fullmatch(r'(CREATED|ABOLISHED) ?(\d) ?(\d{3})', t)
    if m:
        return (m.group(1)[0], int(m.group(2) + m.group(3)))
    if t in ('', '-'):
        return None
    if re.fullmatch(CELL_FORMAT[col], t):
        return ('V', t.lower())
    if re.fullmatch(r'%s\s*(?:/|&)\s*%s' % (CELL_FORMAT[col], CELL_FORMAT[col]), t):
        # one district with two volumes in one period: decide it in CELL_FIXES or HAND_SPANS
        raise ValueError('cell %r gives two volumes; choose one by hand' % text)
    raise ValueError('unreadable cell %r' % text)


class Book:
    def __init__(self):
        g = os.path.join(SRC, 'gro-district-book')
        self.rows = []
        for r in read_tsv(os.path.join(g, 'district_book.tsv'))[1:]:
            cells = list(r[1:8])
            for col, text in CELL_FIXES.get(r[0], {}).items():
                cells[col - 1] = text
            self.rows.append((r[0], cells))
        self.by_name = {name: cells for name, cells in self.rows}
        self.numbers97 = {int(r[0]): r[1] for r in read_tsv(os.path.join(g, 'district_numbers_1997_2001.tsv'))[1:]}
        self.current15 = {}
        for r in read_tsv(os.path.join(g, 'districts_2015.tsv'))[1:]:
            self.current15[r[1].strip()] = int(r[0])
        with open(os.path.join(SRC, 'district-names', 'district_names.txt'), encoding='utf-8',
                  errors='replace') as f:
            self.portal = [l.strip() for l in f if l.strip()]
        self.notes = {r[0]: r[1] for r in read_tsv(os.path.join(g, 'abolished_list.tsv'))[1:]}
        for note in NOTE_TARGETS:
            if note.strip('*').join('**') not in self.notes:
                raise ValueError('note %s is not in the abolished list' % note)

    def number97(self, book_name, seen=()):
        """The 1997 district number of a book row as three digits, or "0" when none is known."""
        last = self.by_name[book_name][6].strip()
        if re.fullmatch(r'\d{1,3}', last):
            return '%03d' % int(last)
        if not last:
            return '0'
        note = last if last.endswith('*') and last.count('*') == 2 else last
        target = NOTE_TARGETS.get(note, 'missing')
        if target == 'missing':
            raise ValueError('no note target chosen for %s %s' % (book_name, last))
        if target is None or target in seen:
            return '0'
        return self.number97(target, seen + (book_name,))


def base_name(book_name):
    if book_name in NAMES:
        return NAMES[book_name].split('|')
    n = re.sub(r'\s+', ' ', book_name).strip()
    if '(' in n:
        raise ValueError('bracketed name without a table entry: %r' % book_name)
    return [SPELLINGS.get(n, n)]


def norm15(s):
    s = s.upper().replace(' AND ', ' & ').replace('-', ' ').replace('.', '')
    return ' '.join(s.split())


def build_spans(book):
    """All district lines as (name, start, end, [v1..v6], book_name), in the book's order."""
    current_names = {norm15(n) for n in book.current15}
    current_names |= {norm15(v) for v in CURRENT_ALIASES.values()}
    # districts created in 1997-2001 that take over a 1997 number
    successor_year = {}
    for name, cells in book.rows:
        c = parse_cell(5, cells[5])
        last = cells[6].strip()
        if c and c[0] == 'C' and c[1] >= 1997 and re.fullmatch(r'\d+', last):
            successor_year.setdefault(int(last), c[1])

    lines = []
    for book_name, cells in book.rows:
        if book_name in HAND_SPANS:
            for (nm, start, end, vols) in HAND_SPANS[book_name]:
                lines.append((nm, start, end, list(vols), book_name))
            continue
        names = base_name(book_name)
        parsed = [parse_cell(i, cells[i]) for i in range(6)]
        runs = []
        i = 0
        while i < 6:
            if parsed[i] and parsed[i][0] == 'V':
                j = i
                while j + 1 < 6 and parsed[j + 1] and parsed[j + 1][0] == 'V':
                    j += 1
                runs.append((i, j))
                i = j + 1
            else:
                i += 1
        if not runs:
            v6 = book.number97(book_name)
            # a district the book knows only from its creation in 1993-2001
            created = [p for p in parsed if p and p[0] == 'C']
            if created and v6 != '0':
                start = created_quarter(created[0][1])
                end = district_end(book, names[0], v6, start, current_names,
                                   successor_year, book_name)
                for nm in names:
                    lines.append((nm, start, end, ['0'] * 5 + [v6], book_name))
            continue
        for n_run, (a, b) in enumerate(runs):
            before = next((parsed[k] for k in range(a - 1, -1, -1) if parsed[k] and parsed[k][0] != 'V'), None)
            after = next((parsed[k] for k in range(b + 1, 6) if parsed[k] and parsed[k][0] != 'V'), None)
            if a == 0:
                start = PERIODS[0][0]
            elif before and before[0] == 'C':
                start = created_quarter(before[1])
                if a == 5 and before[1] >= 1993:
                    pass    # known only from 1993-96: the creation year stands
                elif start > PERIODS[a][1]:
                    # created after the period of its first volume: the volume cell wins
                    REPORT.append('%s: created %d after its first volume' % (book_name, before[1]))
                    start = PERIODS[a][0]
            else:
                start = PERIODS[a][0]
            if after and after[0] == 'A':
                end = abolished_quarter(after[1])
                if end < start:
                    end = start     # abolished in the quarter before its first one: one quarter
                elif end < PERIODS[b][0]:
                    # abolished before the period of its last volume: the volume cell wins
                    REPORT.append('%s: abolished %d before its last volume' % (book_name, after[1]))
                    end = PERIODS[b][1]
            else:
                end = PERIODS[b][1]
            vols = ['0'] * 6
            for p in range(a, b + 1):
                if p < 5:
                    vols[p] = parsed[p][1]
            nm_list = names
            if n_run > 0 and book_name in LATER_RUN_NAMES:
                nm_list = [LATER_RUN_NAMES[book_name]]
            if b == 5:
                v6 = book.number97(book_name)
                vols[5] = v6
                end = district_end(book, nm_list[0], v6, start, current_names,
                                   successor_year, book_name)
            if b < 5 and end >= PERIODS[5][0]:
                # abolished during 1993-96: it still had a district number in that period
                vols[5] = book.number97(book_name)
            for nm in nm_list:
                if any(v != '0' for v in vols):
                    lines.append((nm, start, end, vols, book_name))
    return lines


REPORT = []

# The later run of a row whose name the book gives in two forms.
LATER_RUN_NAMES = {
    'Monmouth(shire) Sir Fynwy': 'Monmouthshire',
}


def one_code_at_a_time(lines):
    """Pairs of volumes that lines of one name give for the same quarter, as the program loads
    the list (from 1984 a line applies to the whole of its first and last years), leaving out
    the pairs of TWO_DISTRICTS."""
    def span(line):
        (sy, sq), (ey, eq) = line[1], line[2]
        return ((sy, 1 if sy >= 1984 else sq), (ey, 4 if 1984 <= ey < 9999 else eq))

    by_name = collections.defaultdict(list)
    for line in lines:
        by_name[line[0].lower()].append(line)
    clashes = []
    for same in by_name.values():
        for i, x in enumerate(same):
            for y in same[i + 1:]:
                (xs, xe), (ys, ye) = span(x), span(y)
                for p, (first, last) in enumerate(PERIODS):
                    vx, vy = x[3][p], y[3][p]
                    if vx == '0' or vy == '0' or vx == vy:
                        continue
                    if p == 5:
                        last = CURRENT
                    if max(xs, ys, first) <= min(xe, ye, last):
                        if tuple(sorted((vx, vy))) not in TWO_DISTRICTS.get(x[0], set()):
                            clashes.append('%s: %s and %s in period %d' % (x[0], vx, vy, p + 1))
    return clashes


def district_end(book, name, v6, start, current_names, successor_year, book_name):
    """End of a span that reaches 1993-96."""
    n = norm15(name)
    if n in current_names:
        return CURRENT
    if v6 != '0' and int(v6) in successor_year and successor_year[int(v6)] * 10 + 3 > start[0] * 10 + start[1]:
        y = successor_year[int(v6)]
        end = abolished_quarter(y)
        if end >= start:
            return end
    return BOOK_END


# ----------------------------------------------------------------------------------------------
# Supplementary district lists: one per range of periods, each "name,code" in the form of the
# codes of that range. Range -> (file name, index of the volume field, first and last line).
SUPP_FILES = [
    ('Quillo_Supp_Districts.txt', 1, ('Aberystwith', '11b'), ('Whitchurch', '2c')),
    ('Quillo_Supp_Districts_1946.txt', 2, ('Ashby Z.', '3a'), ('Worth V.', '2c')),
    ('Quillo_Supp_Districts_1965.txt', None, None, None),
    ('Quillo_Supp_Districts_1974.txt', 4, ('B Stortford', '10'), ('Ystradgynls', '26')),
    ('Quillo_Supp_Districts_1993.txt', 5, ('Alyn/Deeside', '800'), ('Ystradgynls', '881')),
]
# Lines every copy of the lists carries: the first and last lines, short forms the index prints
# that no rule below produces, and entries the program's own checks rely on ("Barton,8c" stands
# in the district list too; "London, 1c" keeps a space a user typed after the comma).
SUPP_FIXED = {
    0: ['Aberystwith,11b', 'Whitchurch,2c', 'London, 1c', 'London C, 1c', 'Barton,8c', 'Ashby Z,7a'],
    1: ['Ashby Z.,3a', 'Worth V.,2c', 'Whitchurch,9a'],
    3: ['B Stortford,10', 'Ystradgynls,26', 'Barrow/F,1'],
    4: ['Alyn/Deeside,800', 'Ystradgynls,881', 'Newcastle/T,053', 'Bury St Ed,742'],
}
LINKS = r'[- ](?:upon|on|under|in|le|super|en-le|on-the)[- ]'
VOWELS = 'aeiou'


def short_link(name):
    """ "Newcastle upon Tyne" -> "Newcastle/T": the index's form of a name joined by a link word."""
    m = re.fullmatch(r'([A-Z][A-Za-z\']+)' + LINKS + r'(?:the )?([A-Z])[A-Za-z]*', name)
    return '%s/%s' % (m.group(1), m.group(2)) if m else None


# Words the index shortens to their initial at the start of a long name.
PREFIX_WORDS = {'Bishops', 'East', 'West', 'North', 'South', 'Great', 'Market', 'Upper', 'Lower',
                'Long', 'Chipping', 'Mid'}
# Words that tell districts of one place apart; a name ending in one is not shortened to an
# initial, since the initial would no longer tell them apart.
QUALIFIER_WORDS = {'North', 'South', 'East', 'West', 'Central', 'Northern', 'Southern', 'Eastern',
                   'Western', 'Outer', 'City'}


def short_initial(name, dot='.'):
    """ "Worth Valley" -> "Worth V.", "Ashby de la Zouch" -> "Ashby Z." """
    m = re.fullmatch(r'([A-Z][A-Za-z]+)(?: (?:de la|de|la|of|the))? ([A-Z])([a-z]{3,})', name)
    if not m or m.group(1) in PREFIX_WORDS | {'Isle', 'Isles', 'City', 'Forest', 'St'}:
        return None
    if m.group(2) + m.group(3) in QUALIFIER_WORDS:
        return None
    return '%s %s%s' % (m.group(1), m.group(2), dot)


def short_fit(name, width=11):
    """A name cut to the index's width: a first word to its initial ("B Stortford"), or the
    last vowels dropped ("Ystradgynls")."""
    if len(name) <= width or not re.fullmatch(r"[A-Za-z' ]+", name):
        return None
    words = name.split(' ')
    if len(words) == 2:
        if words[0] not in PREFIX_WORDS:
            return None
        cand = words[0][0] + ' ' + words[1]
        return cand if len(cand) <= width else None
    if len(words) == 1:
        chars = list(name)
        i = len(chars) - 1
        while len(chars) > width and i > 0:
            if chars[i] in VOWELS:
                del chars[i]
            i -= 1
        return ''.join(chars) if len(chars) <= width else None
    return None


def supp_candidates(book, lines):
    """Candidate "name,code" lines for each range, with the reason of each."""
    cand = collections.defaultdict(dict)
    main = collections.defaultdict(set)
    for (nm, _s, _e, vols, _b) in lines:
        for k in range(6):
            if vols[k] != '0':
                main[k].add((nm, vols[k]))

    def add(rng, name, code, why):
        if code == '0' or (name, code) in main[SUPP_FILES[rng][1]]:
            return
        cand[rng].setdefault((name, code), why)

    reverse = {v: k for k, v in SPELLINGS.items() if k.lower() != v.lower()}
    for (nm, _s, _e, vols, book_name) in lines:
        # older spellings and older names of the book: the 1852-1946 volume
        if nm in reverse:
            add(0, reverse[nm], vols[1], 'book spelling')
            add(1, reverse[nm], vols[2], 'book spelling')
        for old in OLDER_NAMES.get(book_name, []):
            add(0, old, vols[1], 'older name in the book')
        # later names from the book's notes: the volumes from 1974
        for later in LATER_NAMES.get(book_name, []):
            add(3, later, vols[4], 'later name in the book')
            add(4, later, vols[5], 'later name in the book')
        # the index's short forms: "Worth V" before 1946 and "Worth V." after; from 1974 the
        # computer index's forms
        for rng, k in ((0, 1), (1, 2), (3, 4), (4, 5)):
            if vols[k] == '0':
                continue
            if rng in (0, 1):
                s = short_initial(nm, dot='.' if rng == 1 else '')
                if s and len(nm) > 11:
                    add(rng, s, vols[k], 'index short form')
                continue
            s = short_link(nm)
            if s:
                add(rng, s, vols[k], 'index short form')
                continue
            if rng == 4 and ' & ' in nm and nm.count(' & ') == 1 and len(nm.split(' ')) == 3:
                add(rng, nm.replace(' & ', '/'), vols[k], 'index short form')
                continue
            s = short_fit(nm)
            if s:
                add(rng, s, vols[k], 'index short form')
    return cand


def build_supp(book, lines):
    cand = supp_candidates(book, lines)
    out = []
    for rng, (fname, k, first, last) in enumerate(SUPP_FILES):
        if k is None:
            out.append((fname, ['']))
            continue
        entries = {}
        for text in SUPP_FIXED.get(rng, []):
            name, code = text.rsplit(',', 1)
            entries[(name, code)] = text
        for (name, code) in cand[rng]:
            # the list runs from its first line to its last
            if first <= (name, code) <= last:
                entries.setdefault((name, code), '%s,%s' % (name, code))
        order = sorted(entries, key=lambda nc: (nc[0].encode('ascii'), nc[1].encode('ascii')))
        out.append((fname, [entries[nc] for nc in order]))
    return out


# ----------------------------------------------------------------------------------------------
# Forename list.
NAME_HEADER = [
    " This file is a key part of Quillo so please",
    " take care when making changes. You should NOT be changing",
    " this file - change Quillo_Name2.TXT instead.  If you do mess",
    " it up then delete Quillo_Name2.TXT",
    " and start again, the original Quillo_Name.TXT (this file)",
    " will then be copied to Quillo_Name2.TXT and you can try again.",
    " The main rule is keep all names starting with the same letter",
    " together. They do not have to be in strict alphabetical order.",
    " Also make sure that each name is typed hard over to the left",
    " of the line. Any line starting with a space (like this one)",
    " is ignored when loading.",
    " This file was generated by including all forenames in the current",
    " Rolvane database with more than 6000 occurences.",
    " Note that you can have a first block of 9 most common names",
    " starting with @. These are shown as soon as you begin the First Name",
    " field and can be immediately selected by number.",
]
TOP_NAMES = ['Ann', 'Elizabeth', 'George', 'Henry', 'James', 'John', 'Mary', 'Thomas', 'William']
GROUP_SIZES = dict(A=51, B=31, C=41, D=23, E=56, F=20, G=27, H=44, I=11, J=40, K=10, L=40, M=53,
                   N=16, O=7, P=24, Q=1, R=36, S=34, T=14, U=2, V=9, W=22, Y=1, Z=1)
# Names common in the registers before 1904, by initial, most common first. Each is used only
# when the given-name list spells it so; they fill a group up to its size after the names of
# the ONS lists of 1904-1964.
OLDER_FORENAMES = {
    'A': 'Aaron Abraham Abel Abigail Adelaide Ambrose Amos Augustus Arabella Agatha Adeline Austin '
         'Alexandra Annabella Augusta Alfreda Angelina Algernon Aubrey Asa Alick Adelina Alethea',
    'B': 'Bartholomew Betsy Barnabas Bella Betsey Bathsheba Benedict Belinda Bessy Beatrix Bernice',
    'C': 'Catharine Charity Christiana Clement Cornelius Cecilia Celia Caleb Clarissa Cecily Cyrus '
         'Cordelia Christian Claudia Cassandra Clementina',
    'E': 'Elijah Ebenezer Ephraim Enoch Elias Emmeline Eunice Eli Ellis Edwina Euphemia Elisha '
         'Ezekiel Ezra Eveline Evelina Etta Effie Eustace Emanuel Emmanuel Elinor Eugene Elspeth '
         'Eve Ernestine Erasmus Elvira Emilia Eleanora Esme Ethelbert Elisabeth',
    'F': 'Flora Felix Frederica Faith Ferdinand Fredrick Frederic Fergus Felicia Florrie Fay',
    'G': 'Georgiana Gideon Godfrey',
    'H': 'Harriett Hester Henrietta Horatio Hiram Humphrey Helena Hetty Harvey Honor Hope Hephzibah '
         'Herman Hugo Hattie Harriot Hermione Hyacinth Homer Harriette Hettie Hortense Hulda '
         'Hercules Horatia Hanna Hatty Hal Hamilton Harcourt Harris',
    'I': 'Isaac Isaiah Israel Isabel',
    'J': 'Jacob Jemima Josiah Joshua Jabez Jeremiah Joel Johanna Jonas Julius Job Jethro Juliana '
         'Jasper',
    'L': 'Levi Lavinia Leah Letitia Lucinda Luke Lizzie Lottie Lemuel Leonora Lucretia Lois Leopold '
         'Luther Lancelot Lorenzo Lucas',
    'M': 'Matilda Moses Mercy Miles Marianne Mahala Micah Myra Malachi Marmaduke Matthias Madeline '
         'Melinda Mordecai',
    'N': 'Nathaniel Naomi Nathan Noah Nehemiah',
    'O': 'Octavius Oswald Olivia Obadiah Octavia',
    'P': 'Priscilla Phoebe Patience Prudence Polly Phebe Phillis Philippa Phineas Pearl Patty',
    'Q': 'Queenie',
    'R': 'Reuben Rhoda Rachael Rosanna Rosa Rowland Rufus Rupert Rosetta Rosamond Roderick Rosalie '
         'Randolph Robina Rosalind Roberta',
    'S': 'Sophia Selina Solomon Silas Susanna Susannah Simeon Seth Samson Sophie',
    'T': 'Tabitha Tobias Theodore',
    'U': 'Ursula Una Uriah',
    'V': 'Victoria Virginia',
    'W': 'Wallace Willie Wilfrid Winnie Wesley Wilhelmina Willis Warren Winston Winnifred Walton '
         'Wyndham Wilhelm Westley Wilbur Willard Winfred',
}
# The last name of the list, set by hand: the given-name list does not hold it.
FIXED_FORENAMES = {'Z': ['Zillah']}


def build_forenames(report):
    f = os.path.join(SRC, 'forenames')
    with open(os.path.join(f, 'english_given_names.txt'), encoding='utf-8') as fh:
        given = {l.strip() for l in fh if l.strip()}
    seen = collections.defaultdict(lambda: [0, 1000])     # name -> [appearances, best rank]
    with open(os.path.join(f, 'top100_by_decade_1904_2024.csv'), encoding='utf-8') as fh:
        for r in csv.DictReader(fh):
            if 1904 <= int(r['year']) <= 1964:
                e = seen[r['name']]
                e[0] += 1
                e[1] = min(e[1], int(r['rank']))
    groups = {}
    for letter, size in GROUP_SIZES.items():
        ons = [n for n in seen if n[0] == letter]
        ons.sort(key=lambda n: (-seen[n][0], seen[n][1], n))
        if len(ons) > size:
            report.append('forenames %s: %d ONS names, kept the %d most frequent, left out %s'
                          % (letter, len(ons), size, ', '.join(sorted(ons[size:]))))
        chosen = ons[:size]
        for n in FIXED_FORENAMES.get(letter, []):
            if len(chosen) < size and n not in chosen:
                chosen.append(n)
        for n in OLDER_FORENAMES.get(letter, '').split():
            if len(chosen) >= size:
                break
            if n in given and n not in chosen:
                chosen.append(n)
        if len(chosen) < size:
            report.append('forenames %s: only %d of %d names' % (letter, len(chosen), size))
        groups[letter] = sorted(chosen, key=lambda n: n.upper())
    lines = list(NAME_HEADER) + [''] + ['@' + n for n in TOP_NAMES] + ['']
    first = True
    for letter in sorted(groups):
        if not first:
            lines.append('')
        first = False
        lines.extend(groups[letter])
    return lines


# ----------------------------------------------------------------------------------------------
# Default settings file: sections and keys in file order; None is an empty value.
WEB_SITE = 'www.rolvane.org.uk'
INI = [
    ('Startup', [('AppPath', ''), ('SysPath', ''), ('Version', '9.7.0'), ('BatchName', ''),
                 ('Submitter', ''), ('SubEmail', ''), ('Syndicate', ''), ('Transcriber', ''),
                 ('Password', ''), ('InitialHelp', 'N'), ('DoBQtr', '2'), ('MomQtr', '3'),
                 ('SpouseQtr', '1'), ('SavePath', ''), ('ScanPath', ''), ('ScanFile', '')]),
    ('Forms', [('F1Top', '0'), ('F1Left', '0'), ('F1Height', '3500'), ('F1Width', '7200'),
               ('CPHeight', '0'), ('CPWidth', '0'), ('CPSize', '0'), ('ScanLeft', '0'),
               ('ScanTop', '0'), ('ScanWidth', '13800'), ('ScanHeight', '7330'), ('ScanZoom', '1'),
               ('Rotate', '0'), ('ScanBackC', '16777215'), ('ScanTextC', '0'),
               ('ColWidth5', '225:2205:3510:3600:1245'), ('ColWidth6', '225:2205:2205:840:3030:765'),
               ('RestoreCols', 'N')]),
    ('Picklist', [('DistPick', 'Y'), ('ForePick', 'Y'), ('OverSize', 'N'), ('DropDownPick', 'N'),
                  ('ForeGhost', 'N'), ('DistGhost', 'N'), ('MovePick', 'N'), ('MoveState', 'N'),
                  ('PickLeft', '0'), ('PickTop', '0'), ('PickRows', '9'), ('PickHeight', '2700'),
                  ('PickWidth', '1695'), ('MRUPicklist', 'N'), ('StdPicklist', 'Y')]),
    ('Options', [('AllCaps', 'N'), ('AutoTab', 'N'), ('VerticalTab', 'N'), ('RowNumbering', '1'),
                 ('TarnwickFn', 'N'), ('TarnNoLetter', 'Y'), ('IgnoreEnter', 'N'),
                 ('SkipSurname', 'N')]),
    ('Warnings', [('Warn1Char', 'Y'), ('ForeWarn', 'Y'), ('ChangeWarning', 'N'), ('IgnoreAaD', 'N')]),
    ('Web', [('Port', '80'), ('WebSite', WEB_SITE)]),
    ('Fonts', [('FontName', 'Times New Roman'), ('FontSize', '10'), ('FontBold', 'N'),
               ('FontItal', 'N'), ('ForeColour', '0'), ('PFontName', 'Times New Roman'),
               ('PFontSize', '8'), ('PFontBold', 'N'), ('PFontItal', 'N'), ('PForeColour', '0')]),
    ('Ruler', [('RuleColour', '16744576'), ('RuleWidth', '3'), ('RuleJump', '0'), ('ScrollX1', '0'),
               ('ScrollY1', '0'), ('SeeThru', 'N'), ('AutoMoveRuler', 'Y')]),
    ('Batch', [('KVXType', '0'), ('BatchYear', '0'), ('BatchQtr', '1'), ('BatchNo', '1'),
               ('BatchStarted', '1/Nov/2005'), ('BatchModified', '1/Nov/2005'),
               ('BatchSrceType', '1'), ('BatchRef', ''), ('BatchVolFmt', '1'), ('BatchComment', ''),
               ('BatchPage', '1'), ('BatchLetter', 'A'), ('BatchSuffix', ''), ('CreditName', ''),
               ('CreditEmail', ''), ('CreditType', '')]),
]


def build_ini():
    lines = []
    for section, keys in INI:
        lines.append('[%s]' % section)
        lines.extend('%s=%s' % kv for kv in keys)
    return lines


# ----------------------------------------------------------------------------------------------
def encode(lines, fname):
    """ASCII, CR LF between lines, none after the last (the empty 1965 list is one CR LF)."""
    if fname == 'Quillo_Supp_Districts_1965.txt':
        return b'\r\n'
    return '\r\n'.join(lines).encode('ascii')


def fmt_line(line):
    nm, start, end, vols, _ = line
    return '|'.join([nm, str(start[0]), str(start[1]), str(end[0]), str(end[1])] + vols)


def build_all():
    report = []
    book = Book()
    lines = build_spans(book)
    clashes = one_code_at_a_time(lines)
    if clashes:
        raise ValueError('two volumes at once: ' + '; '.join(clashes))
    for l in lines:
        if l[3][5] != '0' and int(l[3][5]) not in book.numbers97:
            raise ValueError('%s: %s is not a number of the 1997-2001 list' % (l[0], l[3][5]))
    files = [('Quillo_Districts.txt', [fmt_line(l) for l in lines]),
             ('Quillo_Name2.txt', build_forenames(report))]
    files += build_supp(book, lines)
    files.append(('Quilloini.txt', build_ini()))
    report += REPORT
    return files, lines, report


def summary(lines):
    names = collections.Counter(l[0] for l in lines)
    out = ['district lines %d, names %d, names with more than one line %d' %
           (len(lines), len(names), sum(1 for v in names.values() if v > 1)),
           'current (9999|9) %d, from 1837|3 %d' %
           (sum(1 for l in lines if l[2] == CURRENT), sum(1 for l in lines if l[1] == (1837, 3))),
           'volume fields holding "0": ' + ' '.join(str(sum(1 for l in lines if l[3][k] == '0')) for k in range(6)),
           'V6 with a leading zero %d' % sum(1 for l in lines if l[3][5].startswith('0') and l[3][5] != '0')]
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--check', action='store_true', help='compare with data/ instead of writing')
    args = ap.parse_args()
    files, lines, report = build_all()
    differ = 0
    for fname, flines in files:
        data = encode(flines, fname)
        path = os.path.join(OUT, fname)
        if args.check:
            with open(path, 'rb') as fh:
                if fh.read() != data:
                    print('differs:', fname)
                    differ += 1
        else:
            with open(path, 'wb') as fh:
                fh.write(data)
        print('%-34s %5d lines' % (fname, len(flines)))
    for line in summary(lines) + report:
        print(line)
    return 1 if differ else 0


if __name__ == '__main__':
    sys.exit(main())
