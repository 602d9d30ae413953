#pragma once
// The rule set that ties the four tax situations of a stand-alone invoice line (ICMS, IPI, PIS,
// COFINS) to its tax fields: which fields take typing, which values are cleared. A plain function
// over the situations' kinds; the item editor reads the four situation rows, calls it, and applies
// the answer to its fields and to the line.

namespace nota_avulsa {

// The kinds behind the line's four situation codes (a code without a row reads as all zeros).
struct TTiposSituacao {
    int icmsTributacao = 0;    // 1 taxed
    int icmsReducao = 0;       // 0 no base reduction
    int icmsSubstituicao = 0;  // 1 with ICMS substitution
    int ipiTributacao = 0, ipiAliquotaZero = 0;
    int pisTributacao = 0, pisAliquotaZero = 0;        // 1 taxed; 2, 3 rate not applicable
    int cofinsTributacao = 0, cofinsAliquotaZero = 0;
};

struct TContextoSituacao {
    bool metodoA = true;               // PIS/COFINS typed by situation and rate (else method B)
    bool complementar = false;         // complementary invoice
    bool transferenciaIcms = false;    // ICMS-transfer invoice
    bool situacaoIcms090 = false;      // the line's ICMS situation is "090"
    double icms = 0;                   // the line's ICMS rate
    double aliquotaIcmsSt = 0;         // the line's ICMS-ST rate
};

// The answer: true = the field takes typing (or the value is cleared). A flag governs the field
// of the normal tax page and its twin on the complementary invoice's page; the "...Complemento"
// flags are the values only a complementary line types (ICMS and IPI bases, PIS/COFINS bases and
// amounts).
struct TCamposSituacao {
    // ICMS
    bool reducao = false, aliquotaIcms = false;
    bool baseIcmsComplemento = false, valorIcmsComplemento = false;
    bool zeraReducao = false;          // REDUCAO_BASE_ICMS (and the remembered reduction and relief)
    bool zeraIcms = false;             // ICMS, VALOR_ICMS_NFE, REDUCAO_BASE_ICMS, ALIQUOTA_ICMS_NFE
    bool camposIcmsTransferencia = false;  // base, rate and amount typed on a transfer of situation 090
    // ICMS substitution
    bool substituicao = false;         // the substitution groups of the normal page, the complement's modality
    bool substituicaoComplemento = false, reducaoStComplemento = false;
    bool zeraSubstituicao = false;     // BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, REDUCAO_BASE_ICMS_ST, VALOR_ICMS_ST
    bool zeraSubstituicaoSemBase = false;  // ALIQUOTA_ICMS_ST, REDUCAO_BASE_ICMS_ST, VALOR_ICMS_ST
    bool zeraReducaoSt = false;        // REDUCAO_BASE_ICMS_ST
    bool zeraSubstituicaoERetido = false;  // no ST rate: the ST values and the withheld ones
    bool modalidadeStDaIcms = false;   // an empty MODALIDADE_ICMS_ST takes MODALIDADE_ICMS
    // IPI
    bool ipi = false, valorIpiComplemento = false, baseIpiComplemento = false;
    bool zeraIpi = false;              // IPI, IPI_VALOR, VALOR_IPI_NFE, ALIQUOTA_IPI_NFE (then the line is recomputed)
    // PIS / COFINS
    bool aliquotaPis = false, aliquotaCofins = false;
    bool zeraPis = false, zeraBasePis = false, zeraCofins = false, zeraBaseCofins = false;
    bool situacaoPisCofins = false;    // situation fields and lookups (method A, or a complementary invoice)
    bool basePisComplemento = false, valorPisComplemento = false;
    bool baseCofinsComplemento = false, valorCofinsComplemento = false;
    // foreign VAT page
    bool aliquotaIva = false, baseIvaComplemento = false, valorIva = false;
};

TCamposSituacao RegrasSituacao(const TTiposSituacao &t, const TContextoSituacao &c);

}  // namespace nota_avulsa
