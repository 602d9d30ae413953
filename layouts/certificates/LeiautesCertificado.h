/*
 * Declares one print routine per layout and gathers them all in a single X-macro, so that an
 * includer expands the same list by supplying its own X. A layout needs both its declaration and
 * its entry in the macro, and the two lists keep the same order. The forward declaration is enough
 * here because the form is passed only by pointer to pointer; code that reaches into the form
 * needs its full header. The routines take no other input, so the form, its dataset and its edit
 * fields must be ready before the call.
 */
#pragma once
// The certificate and transit-guide layouts the library exports, as X(arguments, export, routine)
// entries of its export table (modules/ModFaturamento). Each routine takes the address of the
// variable that holds the certificate print form; the export name is what
// erp.config_erp.imprime_certificado_inspecao or imprime_guia_transito holds.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoSanitarioNestorra(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioNestorraSorbeta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioNestorraPirelto(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioNestorraTervosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioMirasco(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
// Items are added to the page sums before the dataset moves on, and the sums are cleared only
// after the closing block has printed them. The page breaks when a 13th line is needed, so exactly
// 12 items without an observation stay on one page.
void ImprimeCertificadoSanitarioWendralo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
// The observation block is counted first to reserve its lines: a 200-character note makes 126 + 4
// + 200 = 330 characters, hence 3 lines and 9 items a page. On a change of invoice the old number
// is handed to the closing block, because the dataset already stands on the next invoice.
void ImprimeCertificadoSanitarioDolvemar(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
// The query is reopened in product order before the first row's consignee and destination are
// read.
void ImprimeGuiaTransitoWendralo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioHalvento(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoHalvento(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioQuelvar(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
// An observation of 119 characters takes one line, one of 120 takes two, and one of 238 takes
// three, the last holding a single character.
void ImprimeGuiaTransitoKestrado(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoNestorra(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoNestorraSorbeta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoNestorraTervosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoXandelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioWendraloNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioKormalt(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioHarvesto(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioLorvino(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoLorvino(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoImbrosaJelvira(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioGorvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoGorvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioFanterolBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoFanterolBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeCertificadoSanitarioEscarvelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoEscarvelAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoImbrosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);
void ImprimeGuiaTransitoTervosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form);

// The leading 1 matches the single argument of each routine. Keep each export name's spelling,
// mixed case included, since the configuration refers to it. Every line but the last needs its
// backslash.
#define ERP_LEIAUTES_CERTIFICADO(X) \
    X(1, ex_impressao_certificado_sanitario_nestorra, ImprimeCertificadoSanitarioNestorra) \
    X(1, ex_impressao_certificado_sanitario_nestorra_sorbeta, ImprimeCertificadoSanitarioNestorraSorbeta) \
    X(1, ex_impressao_certificado_sanitario_nestorra_pirelto, ImprimeCertificadoSanitarioNestorraPirelto) \
    X(1, ex_ImpressaoCertificadoSanitarioNestorraTervosa, ImprimeCertificadoSanitarioNestorraTervosa) \
    X(1, ex_impressao_certificado_sanitario_mirasco, ImprimeCertificadoSanitarioMirasco) \
    X(1, ex_impressao_certificado_sanitario_wendralo, ImprimeCertificadoSanitarioWendralo) \
    X(1, ex_impressao_certificado_sanitario_dolvemar, ImprimeCertificadoSanitarioDolvemar) \
    X(1, ex_impressao_guia_transito_wendralo, ImprimeGuiaTransitoWendralo) \
    X(1, ex_impressao_certificado_sanitario_halvento, ImprimeCertificadoSanitarioHalvento) \
    X(1, ex_impressao_guia_transito_halvento, ImprimeGuiaTransitoHalvento) \
    X(1, ex_impressao_certificado_sanitario_quelvar, ImprimeCertificadoSanitarioQuelvar) \
    X(1, ex_impressao_guia_transito_kestrado, ImprimeGuiaTransitoKestrado) \
    X(1, ex_impressao_guia_transito_nestorra, ImprimeGuiaTransitoNestorra) \
    X(1, ex_impressao_guia_transito_nestorra_sorbeta, ImprimeGuiaTransitoNestorraSorbeta) \
    X(1, ex_ImpressaoGuiaTransitoNestorraTervosa, ImprimeGuiaTransitoNestorraTervosa) \
    X(1, ex_impressao_guia_transito_xandelo, ImprimeGuiaTransitoXandelo) \
    X(1, ex_impressao_certificado_sanitario_wendralonorte, ImprimeCertificadoSanitarioWendraloNorte) \
    X(1, ex_impressao_certificado_sanitario_kormalt, ImprimeCertificadoSanitarioKormalt) \
    X(1, ex_impressao_certificado_sanitario_harvesto, ImprimeCertificadoSanitarioHarvesto) \
    X(1, ex_impressao_certificado_sanitario_lorvino, ImprimeCertificadoSanitarioLorvino) \
    X(1, ex_ImpressaoGuiaTransitoLorvino, ImprimeGuiaTransitoLorvino) \
    X(1, ex_impressao_guia_transito_imbrosa_jelvira, ImprimeGuiaTransitoImbrosaJelvira) \
    X(1, ex_impressao_certificado_sanitario_gorvanta, ImprimeCertificadoSanitarioGorvanta) \
    X(1, ex_impressao_guia_transito_gorvanta, ImprimeGuiaTransitoGorvanta) \
    X(1, ex_impressao_certificado_sanitario_avulso_fanterolbeef, ImprimeCertificadoSanitarioFanterolBeef) \
    X(1, ex_impressao_guia_transito_avulso_fanterolbeef, ImprimeGuiaTransitoFanterolBeef) \
    X(1, ex_impressao_certificado_sanitario_escarvel_alimentos, ImprimeCertificadoSanitarioEscarvelAlimentos) \
    X(1, ex_impressao_guia_transito_escarvel_alimentos, ImprimeGuiaTransitoEscarvelAlimentos) \
    X(1, ex_impressaoGuiaTransitoImbrosa, ImprimeGuiaTransitoImbrosa) \
    X(1, ex_impressao_guia_transito_tervosa, ImprimeGuiaTransitoTervosa)
